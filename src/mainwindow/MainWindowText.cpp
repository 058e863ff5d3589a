// The two text sides: loading a file into a side, the display form, the
// reset of a comparison and the enabling operations.
#include "MainWindow.h"

#include "CodePages.h"
#include "Commands.h"
#include "FileListGrid.h"
#include "FileTypes.h"
#include "Paths.h"
#include "StatusBar.h"
#include "TextPane.h"

#include <QComboBox>
#include <QFile>
#include <stdexcept>

void TFMain::ShowLines(const TLineList& lines, TTextPane* pane) {
    FView.ShowLines(lines, pane);
}

void TFMain::ClearComparison() {
    FView.ClearComparison();
}

void TFMain::ResetComparison() {
    FView.ResetComparison();
}

void TFMain::LoadSide(TSide id) {
    TTextSide& side = Side(id);
    const QByteArray fileName = side.FileName;
    if (fileName.isEmpty())
        return;
    if (!MayLoadOver(side)) {
        side.FileName = side.LoadedName;
        return;
    }
    const QString shown = DisplayFileName(fileName);

    const bool compared = FView.Compared();
    ClearComparison();
    Phase(TPhase::Read);
    struct TPhaseDone {
        const TFMain* Window;
        ~TPhaseDone() { Window->Phase(TPhase::Done); }
    } phaseDone{this};
    try {
        side.Lines = ReadLineFile(fileName.toStdString());
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Cannot open file %1").arg(shown));
        // The side keeps the lines of the file it had, so it keeps that
        // file's name too: Save must never write them under the name that
        // failed to load.
        side.FileName = side.LoadedName;
        // The comparison lists are gone already; bring the panes and the
        // commands in line with that so nothing acts on emptied lists. Plain
        // panes stay as the user left them.
        if (compared)
            ResetComparison();
        EnableDiffNavigation(false);
        for (TSide s : kBothSides)
            EnableSynchronizeFrom(s, false);
        return;
    }
    side.LoadedName = fileName;

    QString failure;
    {
        TRepaintLock lock(*side.Pane);
        try {
            Phase(TPhase::Fill);
            // The old text goes first: a pane without text takes on a new
            // highlighter at no cost, where with text it would have to be
            // taken out and put back.
            FView.EmptyPane(side);
            SelectHighlighterByExt(shown);
            FView.FillPane(side, false);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        SetGroupEnabled("compare", FView.BothHaveLines());
        FView.State().FCompared = false;
        side.Pane->CaretToStart();
    }
    side.Modified = false;
    side.Unsaved = false;
    sbMain->SetPanelText(side.FileStatusPanel, shown);
    EnableSave(id, false);
    const TTextSide& other = Side(OtherSide(id));
    ShowLines(other.Lines, other.Pane);
    EnableDiffNavigation(false);
    // No comparison is shown any more, whichever pane keeps the focus.
    for (TSide s : kBothSides)
        EnableSynchronizeFrom(s, false);
    AddOpenFile(fileName);
    if (!failure.isEmpty())
        ReportError(failure);
}

void TFMain::OpenSide(TSide id) {
    TTextSide& side = Side(id);
    const QString folder = DisplayFileName(PanelDirectory(int(id)));
    const QString chosen = FDialogs->OpenFileName(this, folder, FileTypes::OpenDialogFilter());
    if (chosen.isEmpty())
        return;
    side.FileName = QFile::encodeName(chosen);
    SetPanelDirectory(int(id), ExtractFilePath(side.FileName));
    LoadSide(id);
}

void TFMain::tbbOpenLeftClick() {
    OpenSide(TSide::Left);
}

void TFMain::tbbOpenRightClick() {
    OpenSide(TSide::Right);
}

void TFMain::tbbReLoadClick() {
    LoadSide(TSide::Left);
    LoadSide(TSide::Right);
}

void TFMain::EnableSave(TSide side, bool value) {
    SetGroupEnabled(Side(side).SaveGroup, value);
}

void TFMain::EnableSaveLeft(bool value) {
    EnableSave(TSide::Left, value);
}

void TFMain::EnableSaveRight(bool value) {
    EnableSave(TSide::Right, value);
}

void TFMain::EnableSynchronizeFrom(TSide side, bool value) {
    // One direction at most: the source is the pane that holds the focus.
    // The menu item serves both, so it stays on while the other one is.
    const TTextSide& other = Side(OtherSide(side));
    if (value)
        SetGroupEnabled(other.SyncGroup, false);
    SetGroupEnabled(Side(side).SyncGroup, value);
    if (!value && IsEnabled(QString::fromLatin1(other.SyncButton)))
        SetGroupEnabled(other.SyncGroup, true);
}

void TFMain::EnableSynchronizeRight(bool value) {
    EnableSynchronizeFrom(TSide::Left, value);
}

void TFMain::EnableSynchronizeLeft(bool value) {
    EnableSynchronizeFrom(TSide::Right, value);
}

void TFMain::EnableDiffNavigation(bool value) {
    SetGroupEnabled("navigation", value);
}
