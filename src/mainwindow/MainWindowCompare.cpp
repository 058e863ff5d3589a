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
        // Disabling the window takes the focus away; the pane that had it
        // decides the synchronise direction and gets it back afterwards.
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
            RunComparison(active);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (!failure.isEmpty()) {
        ResetComparison();
        EnableDiffNavigation(false);
        ReportError(failure);
    }
}

void TFMain::RunComparison(QWidget* active) {
    FProgr->StartProgress(FState.FLeftLines.Count(), Msg(TMsg::MsgCompareProgress),
                          Msg(TMsg::MsgStop));
    TDialogProgress progress(*FProgr);
    FState.FFrags.clear();
    if (!MatchRuns(FState.FLeftLines, FState.FRightLines, FState.FFrags, &progress)) {
        ResetComparison();
        // No run of a stopped search survives, so there is nothing to walk.
        EnableDiffNavigation(false);
        return;
    }
    const TAlignPlan plan = FinishComparison(FState);
    AlignPanes(plan);
    MarkDifferences();
    FState.FCompared = true;
    FProgr->SetPosition(FProgr->Maximum());
    if (active == Memo1)
        EnableSynchronizeRight(true);
    if (active == Memo2)
        EnableSynchronizeLeft(true);
    EnableDiffNavigation(true);
}

void TFMain::AlignPanes(const TAlignPlan& plan) {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    auto rows = [](const std::vector<TSyncLine>& sync) { return sync.back().Row + 1; };
    SetPaneText(Memo1, DisplayText(FState.FLeftLines, &FState.FLeftSync), rows(FState.FLeftSync),
                false);
    SetPaneText(Memo2, DisplayText(FState.FRightLines, &FState.FRightSync), rows(FState.FRightSync),
                false);
    auto toLines = [](const std::vector<int32_t>& rows) {
        std::vector<int> lines(rows.begin(), rows.end());
        for (int& line : lines)
            ++line;
        return lines;
    };
    Memo1->AddMarks(toLines(plan.LeftFillers), 1);
    Memo2->AddMarks(toLines(plan.RightFillers), 1);
}

void TFMain::MarkDifferences() {
    auto differing = [](const std::vector<TSyncLine>& sync) {
        std::vector<int> lines;
        for (const TSyncLine& s : sync)
            if (s.Differs)
                lines.push_back(s.Row + 1);
        return lines;
    };
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    Memo1->AddMarks(differing(FState.FLeftSync), 0);
    Memo2->AddMarks(differing(FState.FRightSync), 0);
}

void TFMain::RemoveMark(TTextPane* pane, int line) {
    pane->RemoveMark(line);
}
