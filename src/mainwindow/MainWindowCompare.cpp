// Compare Text: the run search with its progress dialog, then the aligned
// panes with their marks.
#include "MainWindow.h"

#include "Commands.h"
#include "FProgr.h"
#include "Messages.h"
#include "TextPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace {

// Feeds the search's progress into the dialog. The search starts a range for
// every part it looks at, up to hundreds of thousands of them, and touching
// the bar or letting events run costs far more than one outer step. So the
// range and position are only noted here, and shown with the pending events
// handled at most every ~30 ms: the bar looks the same and Stop still answers
// at once.
class TDialogProgress final : public TMatchProgress {
public:
    explicit TDialogProgress(TFProgr& dialog) : FDialog(dialog) { FClock.start(); }

    void SetRange(int32_t first, int32_t last) override {
        FRangeFirst = first;
        FRangeLast = last;
    }

    void Step(int32_t x) override {
        // The first step always shows the dialog and looks for a Stop.
        if (!FFirstStep && FClock.elapsed() < 30)
            return;
        FFirstStep = false;
        FClock.restart();
        FDialog.SetRange(FRangeFirst, FRangeLast);
        FDialog.SetPosition(x);
        FDialog.repaint();
        QApplication::processEvents();
    }

    bool Stopped() const override { return FDialog.Stopped; }

private:
    TFProgr& FDialog;
    QElapsedTimer FClock;
    bool FFirstStep = true;
    int32_t FRangeFirst = 0;
    int32_t FRangeLast = 0;
};

} // namespace

void TFMain::nCmpClick() {
    ResetComparison();
    if (FState.FLeftLines.Empty() || FState.FRightLines.Empty() || FProgr)
        return;

    QString failure;
    {
        // Disabling the window takes the focus away; the control that had
        // it gets it back afterwards.
        const QPointer<QWidget> active = focusWidget();
        FProgr = std::make_unique<TFProgr>();
        setEnabled(false);
        struct Restore {
            TFMain* Window;
            QPointer<QWidget> Active;
            ~Restore() {
                Window->setEnabled(true);
                Window->FProgr.reset();
                // The progress window held the activation; hand it back.
                Window->activateWindow();
                if (Active)
                    Active->setFocus();
            }
        } restore{this, active};
        try {
            RunComparison();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (!failure.isEmpty()) {
        ResetComparison();
        EnableDiffNavigation(false);
        ReportError(failure);
        return;
    }
    // The direction is the one of the pane that holds the focus now the window
    // is back; a pane entered later switches it by its own focus handler.
    for (const TTextSide& side : FSides)
        if (focusWidget() == side.Pane)
            EnableSynchronizeFrom(side.Id, FState.FCompared);
}

void TFMain::RunComparison() {
    FProgr->StartProgress(FState.FLeftLines.Count(), FMessages.Text(TMsg::MsgCompareProgress),
                          FMessages.Text(TMsg::MsgStop));
    TDialogProgress progress(*FProgr);
    FState.FFrags.clear();
    if (!MatchRuns(FState.FLeftLines, FState.FRightLines, FState.FFrags, &progress)) {
        ResetComparison();
        // No run of a stopped search survives, so there is nothing to walk.
        EnableDiffNavigation(false);
        return;
    }
    FinishComparison(FState);
    AlignPanes();
    MarkDifferences();
    FState.FCompared = true;
    FProgr->SetPosition(FProgr->Maximum());
    EnableDiffNavigation(true);
}

void TFMain::AlignPanes() {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides) {
        const TDisplayText shown = DisplayOf(side, true);
        SetPaneText(side, shown, false);
        side.Pane->AddMarks(shown.FillerLines, 1);
    }
}

void TFMain::MarkDifferences() {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides)
        side.Pane->AddMarks(DifferenceLines(side.Sync), 0);
}

void TFMain::RemoveMark(TTextPane* pane, int line) {
    pane->RemoveMark(line);
}
