/*
 * Stores one toolbar's layout as a section of an ini file and reads it back. Both directions share
 * the key constants, so writer and reader cannot drift apart in spelling. A revision number
 * written beside the values decides on reading whether the section is used or left alone.
 */
#include "ToolbarLayout.h"

#include "IniFile.h"

namespace {

const QString kRevKey = QStringLiteral("Rev");
const QString kVisible = QStringLiteral("Visible");
const QString kDockedTo = QStringLiteral("DockedTo");
const QString kLastDock = QStringLiteral("LastDock");
const QString kDockRow = QStringLiteral("DockRow");
const QString kDockPos = QStringLiteral("DockPos");
const QString kFloatLeft = QStringLiteral("FloatLeft");
const QString kFloatTop = QStringLiteral("FloatTop");
const QString kFloatRightX = QStringLiteral("FloatRightX");

} // namespace

void WriteToolbarLayout(TIniFile& ini, const QString& s, const TToolbarLayout& t) {
    ini.WriteInteger(s, kRevKey, kToolbarLayoutRev);
    ini.WriteBool(s, kVisible, t.Visible);
    ini.WriteString(s, kDockedTo, t.DockedTo);
    ini.WriteString(s, kLastDock, t.LastDock);
    ini.WriteInteger(s, kDockRow, t.DockRow);
    ini.WriteInteger(s, kDockPos, t.DockPos);
    ini.WriteInteger(s, kFloatLeft, t.FloatLeft);
    ini.WriteInteger(s, kFloatTop, t.FloatTop);
    ini.WriteInteger(s, kFloatRightX, t.FloatRightX);
}

void ReadToolbarLayout(const TIniFile& ini, const QString& s, TToolbarLayout& t) {
    // A missing Rev reads as 0, which is not accepted, so the caller's layout stays as it was.
    const int rev = ini.ReadInteger(s, kRevKey, 0);
    if (rev != 2 && rev != 3)
        return;
    // The field's current value is the default, so a key missing from an accepted section keeps
    // what was there before. Reading two files onto the same layout therefore lets the second
    // override the first key by key.
    t.Visible = ini.ReadBool(s, kVisible, t.Visible);
    t.DockedTo = ini.ReadString(s, kDockedTo, t.DockedTo);
    t.LastDock = ini.ReadString(s, kLastDock, t.LastDock);
    t.DockRow = ini.ReadInteger(s, kDockRow, t.DockRow);
    t.DockPos = ini.ReadInteger(s, kDockPos, t.DockPos);
    t.FloatLeft = ini.ReadInteger(s, kFloatLeft, t.FloatLeft);
    t.FloatTop = ini.ReadInteger(s, kFloatTop, t.FloatTop);
    t.FloatRightX = ini.ReadInteger(s, kFloatRightX, t.FloatRightX);
}
