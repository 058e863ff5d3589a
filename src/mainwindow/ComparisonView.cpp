// What the panes show of the comparison: filling, aligning and marking them,
// synchronising rows, and moving both panes together.
#include "ComparisonView.h"

#include "CodePages.h"
#include "DisplayText.h"
#include "TextPane.h"

#include <algorithm>
#include <stdexcept>

TTextSide& TComparisonView::SideOfPane(const TTextPane* pane) {
    for (TTextSide& side : FSides)
        if (pane == side.Pane)
            return side;
    throw std::logic_error("a pane of neither side");
}

QByteArray TComparisonView::DisplayLine(std::string_view line) const {
    return ::DisplayLine(line, FOemCoding, SystemCodePagePair());
}

void TComparisonView::FillPane(TTextSide& side, bool aligned, const TKeepGoing& keepGoing) {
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
    size_t written = 0;
    const int rowCount = WriteDisplayTextAside(
        side.Lines, rows, FOemCoding, SystemCodePagePair(), [&](std::string_view piece) {
            fill.Append(piece);
            written += piece.size();
            if (keepGoing && !keepGoing(std::min(1.0, double(written) / double(size))))
                throw TReadStopped();
        });
    fill.Finish(rowCount);
    side.Plain = !aligned;
    if (rows) {
        side.Fillers = FillerRows(*rows);
        side.Aligned = true;
    }
}

void TComparisonView::EmptyPane(TTextSide& side) {
    side.Pane->SetDisplayText({});
    side.Plain = false;
    side.Aligned = false;
}

void TComparisonView::ShowLines(const TLineList& lines, TTextPane* pane) {
    if (lines.Empty())
        return;
    TTextSide& side = SideOfPane(pane);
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

void TComparisonView::ClearComparison() {
    FState.ClearComparison();
    for (TTextSide& side : FSides)
        side.Pane->ClearMarks();
}

void TComparisonView::ResetComparison() {
    ClearComparison();
    for (TTextSide& side : FSides)
        ShowLines(side.Lines, side.Pane);
}

void TComparisonView::CodingChanged() {
    // Every pane now shows a display form that is out of date.
    for (TTextSide& side : FSides) {
        side.Plain = false;
        side.Aligned = false;
    }
    if (FState.FCompared)
        ShowComparisonAgain();
    else
        for (TTextSide& side : FSides)
            ShowLines(side.Lines, side.Pane);
}

// The comparison on display stays: the same rows, fillers and marks over the
// newly decoded texts, and each pane where the user left it.
void TComparisonView::ShowComparisonAgain() {
    struct TView {
        int Top, Left, Line, Column;
    };
    std::array<TView, 2> views{};
    for (const TTextSide& side : FSides)
        views[SideIndex(side.Id)] = {side.Pane->TopLine(), side.Pane->LeftChar(),
                                     side.Pane->CaretLine(), side.Pane->CaretCol()};
    TRepaintLock left(*FSides[0].Pane);
    TRepaintLock right(*FSides[1].Pane);
    for (TTextSide& side : FSides) {
        side.Pane->ClearMarks();
        FillPane(side, true);
        side.Pane->AddMarkRows(FillerRows(side.Sync), 1);
    }
    MarkDifferences();
    for (TTextSide& side : FSides) {
        const TView& v = views[SideIndex(side.Id)];
        side.Pane->SetCaret(v.Line, v.Column);
        side.Pane->SetTopLine(v.Top);
        side.Pane->SetLeftChar(v.Left);
    }
}

namespace {

const std::vector<int32_t>& FillersOf(const TAlignPlan& plan, TSide side) {
    return side == TSide::Left ? plan.LeftFillers : plan.RightFillers;
}

} // namespace

// The panes show the plain texts (Compare Text reset them), so the aligned
// texts differ from them by the filler rows alone: those are put in, in one
// pass from the top of each pane, instead of filling the panes again.
bool TComparisonView::AlignPanes(const TAlignPlan& plan, const std::function<bool()>& keepGoing) {
    TRepaintLock left(*FSides[0].Pane);
    TRepaintLock right(*FSides[1].Pane);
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

void TComparisonView::UnalignPane(TTextSide& side) {
    if (!side.Aligned)
        return;
    side.Pane->RemoveEmptyRows(side.Fillers, side.Fillers.size());
    side.Aligned = false;
    side.Fillers.clear();
    side.Plain = true;
}

void TComparisonView::UnalignPanes() {
    TRepaintLock left(*FSides[0].Pane);
    TRepaintLock right(*FSides[1].Pane);
    for (TTextSide& side : FSides)
        UnalignPane(side);
}

void TComparisonView::MarkDifferences() {
    TRepaintLock left(*FSides[0].Pane);
    TRepaintLock right(*FSides[1].Pane);
    for (TTextSide& side : FSides) {
        std::vector<int32_t> rows;
        for (const TSyncLine& s : side.Sync)
            if (s.Differs)
                rows.push_back(s.Row);
        side.Pane->AddMarkRows(rows, 0);
    }
}

void TComparisonView::RemoveMark(TTextPane* pane, int line) {
    pane->RemoveMark(line);
}

bool TComparisonView::SynchronizeBlock(TSide from) {
    if (!FState.FCompared)
        return false;
    TTextSide& source = Side(from);
    TTextSide& dest = Side(OtherSide(from));
    int first = 0;
    int last = 0;
    source.Pane->SelectionLines(first, last);
    const std::vector<int32_t> rows =
        SynchronizeRows(FState, from == TSide::Left, first - 1, last - 1, dest.Pane->LineCount());
    if (!rows.empty()) {
        dest.Plain = false;
        dest.Aligned = false;
    }
    TRepaintLock sourceLock(*source.Pane);
    TRepaintLock destLock(*dest.Pane);
    for (int32_t row : rows) {
        const TSyncRowResult found = FindSyncRow(dest.Sync, row);
        dest.Pane->ReplaceLine(row + 1, DisplayLine(dest.Lines[found.Index]));
        RemoveMark(source.Pane, row + 1);
        RemoveMark(dest.Pane, row + 1);
    }
    return !rows.empty();
}

bool TComparisonView::GoToRow(int32_t row) {
    if (row < 0)
        return false;
    for (TTextSide& side : FSides)
        side.Pane->SetTopLine(row + 1);
    return true;
}

bool TComparisonView::NextDifference() {
    if (FState.FLeftSync.empty() || FState.FRightSync.empty())
        return false;
    return GoToRow(NextDiffTarget(FState.FLeftSync, FState.FRightSync,
                                  FSides[0].Pane->TopLine() - 1, FSides[1].Pane->TopLine() - 1));
}

bool TComparisonView::PrevDifference() {
    if (FState.FLeftSync.empty() || FState.FRightSync.empty())
        return false;
    return GoToRow(PrevDiffTarget(FState.FLeftSync, FState.FRightSync,
                                  FSides[0].Pane->TopLine() - 1, FSides[1].Pane->TopLine() - 1));
}

void TComparisonView::FollowPane(TSide leader) {
    const TTextPane* lead = Side(leader).Pane;
    TTextPane* follower = Side(OtherSide(leader)).Pane;
    if (follower->LineCount() >= lead->TopLine())
        follower->SetTopLine(lead->TopLine());
    follower->SetLeftChar(lead->LeftChar());
}
