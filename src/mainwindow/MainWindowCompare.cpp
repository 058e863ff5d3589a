// Compare Text: the run search with its progress dialog, then the aligned
// panes with their marks.
#include "MainWindow.h"

#include "Commands.h"
#include "FProgr.h"
#include "Messages.h"
#include "TextPane.h"

#include "ProgressPacer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace {

// Feeds the progress of every phase of a comparison into the dialog. The
// search starts a range for every part it looks at, up to hundreds of
// thousands of them, and touching the bar or letting events run costs far
// more than one outer step. So the range and position are only noted here,
// and shown with the pending events handled at most every ~30 ms (the pacer
// reads the clock only now and then): the bar looks the same and Stop still
// answers at once.
class TDialogProgress final : public TMatchProgress {
public:
    TDialogProgress(TFProgr& dialog, std::function<void()> searchBegins)
        : FDialog(dialog), FSearchBegins(std::move(searchBegins)) {}

    void SetRange(int32_t first, int32_t last) override {
        if (FSearchBegins) {
            FSearchBegins();
            FSearchBegins = nullptr;
        }
        FRangeFirst = first;
        FRangeLast = last;
    }

    void Step(int32_t x) override {
        FPosition = x;
        if (FPacer.Due())
            Show();
    }

    void Preparing() override {
        if (FPacer.Due())
            Show();
    }

    bool Stopped() const override { return FDialog.Stopped; }

    // For the phases after the search: false once Stop was pressed. Their
    // steps are few and long, so the clock is read at each.
    bool KeepGoing() {
        if (FPacer.DueNow())
            Show();
        return !FDialog.Stopped;
    }

private:
    void Show() {
        if (FRangeLast >= FRangeFirst) {
            FDialog.SetRange(FRangeFirst, FRangeLast);
            FDialog.SetPosition(FPosition);
        }
        FDialog.repaint();
        QApplication::processEvents();
    }

    TFProgr& FDialog;
    std::function<void()> FSearchBegins;
    TProgressPacer FPacer;
    int32_t FRangeFirst = 0;
    int32_t FRangeLast = -1; // no range before the search
    int32_t FPosition = 0;
};

} // namespace

// Disabling the window takes the focus away; the control that had it gets
// it back afterwards.
TFMain::TProgressRun::TProgressRun(TFMain& window)
    : FWindow(window), FActive(window.focusWidget()) {
    FWindow.FProgr = std::make_unique<TFProgr>();
    FWindow.setEnabled(false);
}

TFMain::TProgressRun::~TProgressRun() {
    FWindow.setEnabled(true);
    FWindow.FProgr.reset();
    // The progress window held the activation; hand it back.
    FWindow.activateWindow();
    if (FActive)
        FActive->setFocus();
}

void TFMain::nCmpClick() {
    ResetComparison();
    if (!FView.BothHaveLines() || FProgr)
        return;

    QString failure;
    {
        const TProgressRun run(*this);
        try {
            RunComparison();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (!failure.isEmpty()) {
        ResetComparison();
        EnableDiffNavigation(false);
    }
    // The direction is the one of the pane that holds the focus now the window
    // is back; a pane entered later switches it by its own focus handler.
    for (const TTextSide& side : FView.Sides())
        if (focusWidget() == side.Pane)
            EnableSynchronizeFrom(side.Id, FView.Compared());
    if (!failure.isEmpty())
        ReportError(failure);
}

void TFMain::RunComparison() {
    TComparisonState& state = FView.State();
    FProgr->StartProgress(state.FLeftLines.Count(), FMessages.Text(TMsg::MsgCompareProgress),
                          FMessages.Text(TMsg::MsgStop));
    Phase(TPhase::Index);
    TDialogProgress progress(*FProgr, [this] { Phase(TPhase::Search); });
    state.FFrags.clear();
    const auto stopped = [this] {
        ResetComparison();
        // No run of a stopped search survives, so there is nothing to walk.
        EnableDiffNavigation(false);
    };
    if (!MatchRuns(state.FLeftLines, state.FRightLines, state.FFrags, &progress,
                   FView.CompareOptions())) {
        stopped();
        return;
    }
    Phase(TPhase::Align);
    const TAlignPlan plan = FinishComparison(state);
    const auto keepGoing = [&progress] { return progress.KeepGoing(); };
    if (!progress.KeepGoing() || !AlignPanes(plan, keepGoing)) {
        stopped();
        return;
    }
    Phase(TPhase::Marks);
    MarkDifferences();
    if (!progress.KeepGoing()) {
        FView.UnalignPanes();
        stopped();
        return;
    }
    state.FCompared = true;
    FView.RowsChanged();
    if (FGoToFirstDifference)
        FView.GoToFirstDifference();
    FProgr->SetPosition(FProgr->Maximum());
    EnableDiffNavigation(true);
}

bool TFMain::AlignPanes(const TAlignPlan& plan, const std::function<bool()>& keepGoing) {
    return FView.AlignPanes(plan, keepGoing);
}

void TFMain::MarkDifferences() {
    FView.MarkDifferences();
}

void TFMain::RemoveMark(TTextPane* pane, int line) {
    FView.RemoveMark(pane, line);
}
