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
#include <QPointer>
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

void TFMain::nCmpClick() {
    ResetComparison();
    if (FState.FLeftLines.Empty() || FState.FRightLines.Empty() || FProgr)
        return;

    QString failure;
    {
        // The panes are drawn once, with the result: not at the progress
        // window's start, where events run while it comes up, nor between
        // the phases.
        TRepaintLock left(*Memo1);
        TRepaintLock right(*Memo2);
        // Disabling the window takes the focus away; the control that had
        // it gets it back afterwards.
        const QPointer<QWidget> active = focusWidget();
        FProgr = std::make_unique<TFProgr>();
        setEnabled(false);
        struct TRestore {
            TFMain* Window;
            QPointer<QWidget> Active;
            ~TRestore() {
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
    }
    // The direction is the one of the pane that holds the focus now the window
    // is back; a pane entered later switches it by its own focus handler.
    for (const TTextSide& side : FSides)
        if (focusWidget() == side.Pane)
            EnableSynchronizeFrom(side.Id, FState.FCompared);
    if (!failure.isEmpty())
        ReportError(failure);
}

void TFMain::RunComparison() {
    FProgr->StartProgress(FState.FLeftLines.Count(), FMessages.Text(TMsg::MsgCompareProgress),
                          FMessages.Text(TMsg::MsgStop));
    Phase(TPhase::Index);
    TDialogProgress progress(*FProgr, [this] { Phase(TPhase::Search); });
    FState.FFrags.clear();
    const auto stopped = [this] {
        ResetComparison();
        // No run of a stopped search survives, so there is nothing to walk.
        EnableDiffNavigation(false);
    };
    if (!MatchRuns(FState.FLeftLines, FState.FRightLines, FState.FFrags, &progress)) {
        stopped();
        return;
    }
    Phase(TPhase::Align);
    const TAlignPlan plan = FinishComparison(FState);
    const auto keepGoing = [&progress] { return progress.KeepGoing(); };
    if (!progress.KeepGoing() || !AlignPanes(plan, keepGoing)) {
        stopped();
        return;
    }
    Phase(TPhase::Marks);
    MarkDifferences();
    if (!progress.KeepGoing()) {
        UnalignPanes();
        stopped();
        return;
    }
    FState.FCompared = true;
    FProgr->SetPosition(FProgr->Maximum());
    EnableDiffNavigation(true);
}

namespace {

const std::vector<int32_t>& FillersOf(const TAlignPlan& plan, TSide side) {
    return side == TSide::Left ? plan.LeftFillers : plan.RightFillers;
}

} // namespace

// The panes show the plain texts (Compare Text reset them), so the aligned
// texts differ from them by the filler rows alone: those are put in, in one
// pass from the top of each pane, instead of filling the panes again.
bool TFMain::AlignPanes(const TAlignPlan& plan, const std::function<bool()>& keepGoing) {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides) {
        const std::vector<int32_t>& fillers = FillersOf(plan, side.Id);
        if (!side.Plain) {
            FillPane(side, true);
        } else {
            side.Plain = false;
            const size_t done = side.Pane->InsertEmptyRows(fillers, keepGoing);
            if (done < fillers.size()) {
                // Stopped: back to the plain texts, as cheaply as they came.
                side.Pane->RemoveEmptyRows(fillers, done);
                side.Plain = true;
                if (side.Id == TSide::Right)
                    UnalignPane(FSides[0]);
                return false;
            }
            side.Fillers = fillers;
            side.Aligned = true;
        }
        side.Pane->AddMarkRows(fillers, 1);
    }
    return true;
}

void TFMain::UnalignPane(TTextSide& side) {
    if (!side.Aligned)
        return;
    side.Pane->RemoveEmptyRows(side.Fillers, side.Fillers.size());
    side.Aligned = false;
    side.Fillers.clear();
    side.Plain = true;
}

void TFMain::UnalignPanes() {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides)
        UnalignPane(side);
}

void TFMain::MarkDifferences() {
    TRepaintLock left(*Memo1);
    TRepaintLock right(*Memo2);
    for (TTextSide& side : FSides) {
        std::vector<int32_t> rows;
        for (const TSyncLine& s : side.Sync)
            if (s.Differs)
                rows.push_back(s.Row);
        side.Pane->AddMarkRows(rows, 0);
    }
}

void TFMain::RemoveMark(TTextPane* pane, int line) {
    pane->RemoveMark(line);
}
