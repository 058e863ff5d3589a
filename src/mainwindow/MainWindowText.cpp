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

QByteArray TFMain::DisplayLine(std::string_view line) const {
    return ::DisplayLine(line, FCharSet != 0, SystemCodePagePair());
}

TTextSide& TFMain::SideOf(const QObject* control) {
    for (TTextSide& side : FSides)
        if (control == side.Pane || control == side.Panel || control == side.Drive)
            return side;
    throw std::logic_error("a control of neither side");
}

void TFMain::FillPane(TTextSide& side, bool aligned) {
    side.Plain = false;
    side.Aligned = false;
    side.Fillers.clear();
    const std::vector<TSyncLine>* rows = aligned && !side.Sync.empty() ? &side.Sync : nullptr;
    size_t size = DisplaySizeHint(side.Lines);
    if (rows)
        size += size_t(rows->back().Row + 1 - side.Lines.Count());
    else
        // Room for the filler rows of a comparison, a byte each, so that
        // putting them in does not copy the whole text to a larger buffer:
        // enough for one beside every line, which few comparisons exceed.
        size += size_t(side.Lines.Count()) + 4096;
    TTextPane::TFill fill(*side.Pane, size);
    // The pane taking the text in is the slower half: the text is written
    // beside it.
    const int rowCount =
        WriteDisplayTextAside(side.Lines, rows, FCharSet != 0, SystemCodePagePair(),
                              [&fill](std::string_view piece) { fill.Append(piece); });
    fill.Finish(rowCount);
    side.Plain = !aligned;
    if (rows) {
        side.Fillers = FillerRows(*rows);
        side.Aligned = true;
    }
}

void TFMain::ShowLines(const TLineList& lines, TTextPane* pane) {
    if (lines.Empty())
        return;
    TTextSide& side = SideOf(pane);
    {
        TRepaintLock lock(*pane);
        struct TCaretAtStart {
            TTextPane* Pane;
            ~TCaretAtStart() { Pane->CaretToStart(); }
        } caret{pane};
        // Loading a side refills the other pane with what it already shows.
        if (side.Aligned)
            UnalignPane(side);
        else if (!side.Plain)
            FillPane(side, false);
    }
    FState.FCompared = false;
}

void TFMain::ClearComparison() {
    FState.ClearComparison();
    for (TTextSide& side : FSides)
        side.Pane->ClearMarks();
}

void TFMain::ResetComparison() {
    ClearComparison();
    for (TTextSide& side : FSides)
        ShowLines(side.Lines, side.Pane);
}

void TFMain::LoadSide(TSide id) {
    TTextSide& side = Side(id);
    const QByteArray fileName = side.FileName;
    if (fileName.isEmpty())
        return;
    const QString shown = DisplayFileName(fileName);

    const bool compared = FState.FCompared;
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
            side.Pane->SetDisplayText({});
            side.Plain = false;
            side.Aligned = false;
            SelectHighlighterByExt(shown);
            FillPane(side, false);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        const bool both = !FState.FLeftLines.Empty() && !FState.FRightLines.Empty();
        SetGroupEnabled("compare", both);
        FState.FCompared = false;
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
