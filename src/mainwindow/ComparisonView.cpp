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
    ApplyLineNumbers(side);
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
    RowsChanged();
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
    RowsChanged();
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
    if (!rows.empty())
        RowsChanged();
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

void TComparisonView::ScrollBothTo(int32_t top) {
    const TSide leader =
        FSides[1].Pane->LineCount() >= FSides[0].Pane->LineCount() ? TSide::Right : TSide::Left;
    Side(leader).Pane->SetTopLine(std::max(top, 0) + 1);
    FollowPane(leader);
    PanesScrolled();
}

bool TComparisonView::GoToFirstDifference() {
    int32_t first = -1;
    for (const std::vector<TOverviewStrip::TRun>& side : FRuns)
        if (!side.empty() && (first < 0 || side.front().First < first))
            first = side.front().First;
    return GoToRow(first);
}

void TComparisonView::SetShowChanges(bool on) {
    FShowChanges = on;
    ApplyChangeColours();
    RowsChanged();
}

void TComparisonView::ApplyChangeColours() {
    for (TTextSide& side : FSides)
        side.Pane->SetChangeColours(
            FShowChanges, [this, id = side.Id](int32_t row) { return ChangesAt(id, row); });
}

int32_t TComparisonView::DifferingLineAt(const TTextSide& side, int32_t row) const {
    if (side.Sync.empty())
        return -1;
    const TSyncRowResult found = FindSyncRow(side.Sync, row);
    return found.Found && side.Sync[size_t(found.Index)].Differs ? found.Index : -1;
}

namespace {

// Rows looked at as the panes scroll are kept; a long session of scrolling
// through a large comparison starts the cache afresh now and then.
constexpr size_t kMostCachedRows = 20000;

std::vector<std::pair<int32_t, int32_t>> Ranges(const std::vector<TCharRange>& ranges) {
    std::vector<std::pair<int32_t, int32_t>> out;
    out.reserve(ranges.size());
    for (const TCharRange& r : ranges)
        out.emplace_back(r.Begin, r.End);
    return out;
}

} // namespace

// Only where both sides hold a differing file line on the row: a row facing
// a filler row keeps the row colour alone.
TTextPane::TRowChanges TComparisonView::ChangesAt(TSide id, int32_t row) {
    if (const auto cached = FChanges.find(row); cached != FChanges.end())
        return cached->second[SideIndex(id)];
    if (FChanges.size() >= kMostCachedRows)
        FChanges.clear();
    std::array<TTextPane::TRowChanges, 2>& entry = FChanges[row];
    const int32_t left = DifferingLineAt(FSides[0], row);
    const int32_t right = DifferingLineAt(FSides[1], row);
    if (left < 0 || right < 0)
        return entry[SideIndex(id)];
    const TCharDiff diff = RowChanges(FState.FLeftLines[left], FState.FRightLines[right],
                                      FOemCoding, SystemCodePagePair(), FOptions);
    if (diff.Kind == TCharDiffKind::Changes) {
        entry[0].Ranges = Ranges(diff.Left);
        entry[1].Ranges = Ranges(diff.Right);
        if (diff.Reason != TRowDifference::Text && FDifferenceTip)
            entry[0].Tip = entry[1].Tip = FDifferenceTip(diff.Reason);
    }
    return entry[SideIndex(id)];
}

void TComparisonView::SetLineNumbers(bool on) {
    FLineNumbers = on;
    for (TTextSide& side : FSides)
        ApplyLineNumbers(side);
}

void TComparisonView::ApplyLineNumbers(TTextSide& side) {
    if (!FLineNumbers) {
        if (side.Pane->LineNumbers())
            side.Pane->SetLineNumbers({}, 0);
        return;
    }
    side.Pane->SetLineNumbers([this, &side](int32_t row) { return FileLineAt(side, row); },
                              side.Lines.Count());
}

int32_t TComparisonView::FileLineAt(const TTextSide& side, int32_t row) const {
    if (row < 0)
        return 0;
    if (side.Sync.empty())
        return row < side.Lines.Count() ? row + 1 : 0;
    const TSyncRowResult found = FindSyncRow(side.Sync, row);
    return found.Found ? found.Index + 1 : 0;
}

std::array<std::vector<TOverviewStrip::TRun>, 2> TComparisonView::StripRuns() const {
    using TKind = TOverviewStrip::TRunKind;
    std::array<std::vector<TOverviewStrip::TRun>, 2> runs;
    for (const TTextSide& side : FSides) {
        std::vector<TOverviewStrip::TRun>& out = runs[SideIndex(side.Id)];
        const auto add = [&out](int32_t first, int32_t count, TKind kind) {
            if (!out.empty() && out.back().Kind == kind &&
                out.back().First + out.back().Count == first)
                out.back().Count += count;
            else
                out.push_back({first, count, kind});
        };
        int32_t next = 0; // the row after the last line seen
        for (const TSyncLine& line : side.Sync) {
            if (line.Row > next)
                add(next, line.Row - next, TKind::Filler);
            if (line.Differs)
                add(line.Row, 1, TKind::Differs);
            next = line.Row + 1;
        }
    }
    return runs;
}

// The runs of both sides walked together in row order; a run that starts
// at or before the end of the block walked belongs to it.
int32_t TComparisonView::CountBlocks(const std::array<std::vector<TOverviewStrip::TRun>, 2>& runs) {
    int32_t blocks = 0;
    int32_t end = -1;
    size_t at[2] = {0, 0};
    while (at[0] < runs[0].size() || at[1] < runs[1].size()) {
        const bool left = at[1] >= runs[1].size() ||
                          (at[0] < runs[0].size() && runs[0][at[0]].First <= runs[1][at[1]].First);
        const TOverviewStrip::TRun& run = left ? runs[0][at[0]++] : runs[1][at[1]++];
        if (run.First > end)
            ++blocks;
        end = std::max(end, run.First + run.Count);
    }
    return blocks;
}

TComparisonView::TEquality TComparisonView::Equality() const {
    if (!FState.FCompared || FBlockCount > 0 ||
        FState.FLeftLines.Count() != FState.FRightLines.Count())
        return TEquality::Differ;
    // Every break as read counts, the one after the last line too: the first
    // break alone would call a file with a few other breaks equal.
    const TLineList& left = FState.FLeftLines;
    const TLineList& right = FState.FRightLines;
    if (left.Break() != right.Break())
        return TEquality::EqualButBreaks;
    for (int32_t i = 0; i < left.Count(); ++i)
        if (left.BreakAsRead(i) != right.BreakAsRead(i))
            return TEquality::EqualButBreaks;
    return TEquality::Equal;
}

void TComparisonView::RowsChanged() {
    FChanges.clear();
    for (TTextSide& side : FSides)
        side.Pane->DropChangeColours();
    FRuns = StripRuns();
    FBlockCount = CountBlocks(FRuns);
    // Synchronising adds lines to a side: their numbers may want a digit more.
    if (FLineNumbers)
        for (TTextSide& side : FSides)
            ApplyLineNumbers(side);
    ShowStrip();
    if (FOnRowsChanged)
        FOnRowsChanged();
}

void TComparisonView::ShowStrip() {
    if (!FStrip)
        return;
    const bool shown = FShowChanges && !FState.FLeftSync.empty() && !FState.FRightSync.empty();
    FStrip->setVisible(shown);
    if (shown) {
        const int32_t rows = std::max(FSides[0].Pane->LineCount(), FSides[1].Pane->LineCount());
        FStrip->SetRuns(rows, FRuns);
        PanesScrolled();
    } else {
        FStrip->SetRuns(0, {});
    }
}

void TComparisonView::PanesScrolled() {
    if (!FStrip || FStrip->isHidden())
        return;
    const TTextPane* leader = FSides[1].Pane->LineCount() >= FSides[0].Pane->LineCount()
                                  ? FSides[1].Pane
                                  : FSides[0].Pane;
    FStrip->SetView(leader->TopLine() - 1,
                    int32_t(leader->SendScintilla(TTextPane::SCI_LINESONSCREEN)));
}
