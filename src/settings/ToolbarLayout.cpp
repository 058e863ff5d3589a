#include "ToolbarLayout.h"

#include "IniFile.h"

void WriteToolbarLayout(TIniFile& ini, const QString& s, const TToolbarLayout& t) {
    ini.WriteInteger(s, QStringLiteral("Rev"), kToolbarLayoutRev);
    ini.WriteBool(s, QStringLiteral("Visible"), t.Visible);
    ini.WriteString(s, QStringLiteral("DockedTo"), t.DockedTo);
    ini.WriteString(s, QStringLiteral("LastDock"), t.LastDock);
    ini.WriteInteger(s, QStringLiteral("DockRow"), t.DockRow);
    ini.WriteInteger(s, QStringLiteral("DockPos"), t.DockPos);
    ini.WriteInteger(s, QStringLiteral("FloatLeft"), t.FloatLeft);
    ini.WriteInteger(s, QStringLiteral("FloatTop"), t.FloatTop);
    ini.WriteInteger(s, QStringLiteral("FloatRightX"), t.FloatRightX);
}

void ReadToolbarLayout(const TIniFile& ini, const QString& s, TToolbarLayout& t) {
    const int rev = ini.ReadInteger(s, QStringLiteral("Rev"), 0);
    if (rev != 2 && rev != 3)
        return;
    t.Visible = ini.ReadBool(s, QStringLiteral("Visible"), t.Visible);
    t.DockedTo = ini.ReadString(s, QStringLiteral("DockedTo"), t.DockedTo);
    t.LastDock = ini.ReadString(s, QStringLiteral("LastDock"), t.LastDock);
    t.DockRow = ini.ReadInteger(s, QStringLiteral("DockRow"), t.DockRow);
    t.DockPos = ini.ReadInteger(s, QStringLiteral("DockPos"), t.DockPos);
    t.FloatLeft = ini.ReadInteger(s, QStringLiteral("FloatLeft"), t.FloatLeft);
    t.FloatTop = ini.ReadInteger(s, QStringLiteral("FloatTop"), t.FloatTop);
    t.FloatRightX = ini.ReadInteger(s, QStringLiteral("FloatRightX"), t.FloatRightX);
}
