// The two text sides: loading a file into a side, the display form, the
// reset of a comparison and the enabling operations.
#include "MainWindow.h"

#include "CodePages.h"
#include "Commands.h"
#include "FProgr.h"
#include "FileListGrid.h"
#include "FileTypes.h"
#include "Paths.h"
#include "ProgressPacer.h"
#include "StatusBar.h"
#include "TextPane.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <optional>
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

// The progress window of a load that takes a while. It shows once the load
// has run for FLoadProgressDelay, disabling the window as a comparison does,
// and from then on the pending events run now and then so that Stop is seen.
class TLoadProgress {
public:
    explicit TLoadProgress(TFMain& window) : FWindow(window) { FClock.start(); }

    // done: how far the whole load has come, 0 to 1. False once Stop was
    // pressed.
    bool KeepGoing(double done) {
        if (!FRun) {
            // Never over a comparison's window, which a load cannot meet anyway.
            if (FWindow.FProgr || FClock.elapsed() < FWindow.FLoadProgressDelay)
                return true;
            FRun.emplace(FWindow);
            FWindow.FProgr->StartProgress(kSteps, FWindow.FMessages.Text(TMsg::MsgLoadProgress),
                                          FWindow.FMessages.Text(TMsg::MsgStop));
        }
        if (FPacer.Due()) {
            FWindow.FProgr->SetPosition(int(done * kSteps));
            FWindow.FProgr->repaint();
            QApplication::processEvents();
        }
        return !FWindow.FProgr->Stopped;
    }

private:
    static constexpr int kSteps = 1000;

    TFMain& FWindow;
    QElapsedTimer FClock;
    TProgressPacer FPacer;
    std::optional<TFMain::TProgressRun> FRun;
};

namespace {

// Of the progress bar of a load: reading takes about a third of the time of
// filling the pane.
constexpr double kReadShare = 0.25;

} // namespace

bool TFMain::LoadSide(TSide id) {
    TTextSide& side = Side(id);
    const QByteArray fileName = side.FileName;
    if (fileName.isEmpty())
        return false;
    if (!MayLoadOver(side)) {
        side.FileName = side.LoadedName;
        return false;
    }
    const QString shown = DisplayFileName(fileName);

    const bool compared = FView.Compared();
    Phase(TPhase::Read);
    struct TPhaseDone {
        const TFMain* Window;
        ~TPhaseDone() { Window->Phase(TPhase::Done); }
    } phaseDone{this};
    std::optional<TLoadProgress> progress(std::in_place, *this);
    // Taken before the file is read, so that a change made while it is read
    // still shows as one afterwards.
    TWatchedFile disk;
    disk.Take(fileName);
    TLineList lines;
    try {
        lines = ReadLineFile(fileName.toStdString(), [&progress](double done) {
            return progress->KeepGoing(done * kReadShare);
        });
    } catch (const TReadStopped&) {
        // Nothing was touched yet: the side and a comparison stay as shown.
        side.FileName = side.LoadedName;
        return false;
    } catch (const std::exception&) {
        progress.reset();
        ClearComparison();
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
        return false;
    }
    ClearComparison();
    // Kept until the pane holds the new text: Stop while it goes in brings
    // the side back to these.
    TLineList previous = std::move(side.Lines);
    side.Lines = std::move(lines);
    const QByteArray previousName = side.LoadedName;
    side.LoadedName = fileName;
    const int previousType = FCommands->TypeFileCombo()->currentIndex();
    const int previousTop = side.Pane->TopLine();
    const int previousCaretLine = side.Pane->CaretLine();
    const int previousCaretCol = side.Pane->CaretCol();

    QString failure;
    bool stopped = false;
    {
        TRepaintLock lock(*side.Pane);
        try {
            Phase(TPhase::Fill);
            // The old text goes first: a pane without text takes on a new
            // highlighter at no cost, where with text it would have to be
            // taken out and put back.
            FView.EmptyPane(side);
            SelectHighlighterByExt(shown);
            FView.FillPane(side, false, [&progress](double done) {
                return progress->KeepGoing(kReadShare + done * (1 - kReadShare));
            });
        } catch (const TReadStopped&) {
            stopped = true;
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        progress.reset();
        if (stopped) {
            side.Lines = std::move(previous);
            side.FileName = side.LoadedName = previousName;
            FView.EmptyPane(side);
            FCommands->TypeFileCombo()->setCurrentIndex(previousType);
            SetFileType(previousType);
            FView.FillPane(side, false);
        }
        SetGroupEnabled("compare", FView.BothHaveLines());
        FView.State().FCompared = false;
        side.Pane->CaretToStart();
    }
    const TTextSide& other = Side(OtherSide(id));
    ShowLines(other.Lines, other.Pane);
    EnableDiffNavigation(false);
    // No comparison is shown any more, whichever pane keeps the focus.
    for (TSide s : kBothSides)
        EnableSynchronizeFrom(s, false);
    if (stopped) {
        // Only a shown comparison is gone, as after a file that cannot be
        // read; the pane is where it was.
        side.Pane->SetCaret(previousCaretLine, previousCaretCol);
        side.Pane->SetTopLine(previousTop);
        return false;
    }
    side.Disk = disk;
    side.Modified = false;
    side.Unsaved = false;
    sbMain->SetPanelText(side.FileStatusPanel, shown);
    EnableSave(id, false);
    AddOpenFile(fileName);
    if (!failure.isEmpty())
        ReportError(failure);
    return true;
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
