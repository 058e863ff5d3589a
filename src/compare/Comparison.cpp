#include "Comparison.h"

#include <algorithm>
#include <utility>

std::vector<TSyncLine> BuildSyncLines(int32_t count) {
    std::vector<TSyncLine> list(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        list[size_t(i)] = {i, true};
    return list;
}

void MarkEqualLines(const std::vector<TNotDiffFrag>& frags, std::vector<TSyncLine>& left,
                    std::vector<TSyncLine>& right) {
    for (const TNotDiffFrag& f : frags) {
        for (int32_t k = 0; k < f.Count; ++k) {
            left[size_t(f.LeftStart) + size_t(k)].Differs = false;
            right[size_t(f.RightStart) + size_t(k)].Differs = false;
        }
    }
}

TAlignPlan PlanAlignment(std::vector<TNotDiffFrag>& frags, std::vector<TSyncLine>& left,
                         std::vector<TSyncLine>& right) {
    std::sort(frags.begin(), frags.end(), [](const TNotDiffFrag& a, const TNotDiffFrag& b) {
        return a.LeftStart < b.LeftStart;
    });
    // Inserting fillers for one run moves every line from the run's start to
    // the end of that pane; the lines before it keep the shift of the earlier
    // runs. So each line gets the sum of the shifts of the runs at or above
    // it, handed down as a running offset. Fillers are only ever inserted
    // below earlier ones, so their rows are final when they are made.
    TAlignPlan plan;
    int32_t shiftLeft = 0, shiftRight = 0;
    size_t doneLeft = 0, doneRight = 0;
    const auto shiftUpTo = [](std::vector<TSyncLine>& list, size_t& done, size_t end,
                              int32_t shift) {
        for (; done < end; ++done)
            list[done].Row += shift;
    };
    for (const TNotDiffFrag& f : frags) {
        shiftUpTo(left, doneLeft, size_t(f.LeftStart), shiftLeft);
        shiftUpTo(right, doneRight, size_t(f.RightStart), shiftRight);
        const int32_t rowLeft = left[size_t(f.LeftStart)].Row + shiftLeft;
        const int32_t rowRight = right[size_t(f.RightStart)].Row + shiftRight;
        for (int32_t r = rowRight; r < rowLeft; ++r)
            plan.RightFillers.push_back(r);
        for (int32_t r = rowLeft; r < rowRight; ++r)
            plan.LeftFillers.push_back(r);
        if (rowLeft > rowRight)
            shiftRight += rowLeft - rowRight;
        else
            shiftLeft += rowRight - rowLeft;
    }
    shiftUpTo(left, doneLeft, left.size(), shiftLeft);
    shiftUpTo(right, doneRight, right.size(), shiftRight);
    return plan;
}

TSyncRowResult FindSyncRow(const std::vector<TSyncLine>& list, int32_t row) {
    if (list.empty())
        return {false, 0, 0};
    int32_t lo = 0, hi = int32_t(list.size()) - 1;
    int32_t mid = lo + (hi - lo) / 2;
    while (list[size_t(mid)].Row != row && lo < hi) {
        if (list[size_t(mid)].Row < row)
            lo = mid + 1;
        else
            hi = mid - 1;
        mid = lo + (hi - lo) / 2;
    }
    const int32_t found = list[size_t(mid)].Row;
    if (found == row)
        return {true, mid, 0};
    return {false, mid, row - found};
}

namespace {

// First position >= from whose Differs equals flag, or -1.
int32_t SearchForward(const std::vector<TSyncLine>& list, int32_t from, bool flag) {
    for (int32_t i = std::max(from, 0); i < int32_t(list.size()); ++i)
        if (list[size_t(i)].Differs == flag)
            return i;
    return -1;
}

// Walking down from `from`: the position just after the first entry whose
// Differs equals flag, or -1.
int32_t SearchBackward(const std::vector<TSyncLine>& list, int32_t from, bool flag) {
    for (int32_t i = std::min(from, int32_t(list.size()) - 1); i >= 0; --i)
        if (list[size_t(i)].Differs == flag)
            return i + 1;
    return -1;
}

// First line of the differing block that ends at position last.
int32_t BlockStart(const std::vector<TSyncLine>& list, int32_t last) {
    return std::max(SearchBackward(list, last, false), 0);
}

// Where a display row stands in a side's list: the position of its file line
// (OnLine), or for a filler row the position of the next file line below it.
// Position -1: the row is above the first row or below the side's last line.
struct TRowPlace {
    int32_t Position;
    bool OnLine;
};

TRowPlace PlaceOfRow(const std::vector<TSyncLine>& list, int32_t row) {
    if (list.empty() || row < 0 || row > list.back().Row)
        return {-1, false};
    const TSyncRowResult at = FindSyncRow(list, row);
    if (at.Found)
        return {at.Index, true};
    return {at.Delta > 0 ? at.Index + 1 : at.Index, false};
}

} // namespace

// A filler row searches as if it stood just above the next file line of its
// side (Next) or just below the file line above it (Previous). Giving no
// answer there would let the other side's answer jump over this side's next
// block, so Next could miss blocks that Previous reaches.
int32_t NextDiffRow(const std::vector<TSyncLine>& list, int32_t row) {
    const TRowPlace at = PlaceOfRow(list, row);
    if (at.Position < 0)
        return -1;
    int32_t next;
    if (!at.OnLine) {
        next = SearchForward(list, at.Position, true);
    } else if (list[size_t(at.Position)].Differs) {
        next = SearchForward(list, at.Position + 1, false);
        if (next >= 0)
            next = SearchForward(list, next, true);
    } else {
        next = SearchForward(list, at.Position + 1, true);
    }
    return next >= 0 ? list[size_t(next)].Row : -1;
}

int32_t PrevDiffRow(const std::vector<TSyncLine>& list, int32_t row) {
    const TRowPlace at = PlaceOfRow(list, row);
    if (at.Position < 0)
        return -1;
    int32_t first;
    if (at.OnLine && list[size_t(at.Position)].Differs) {
        first = BlockStart(list, at.Position - 1);
    } else {
        const int32_t lineAbove = at.OnLine ? at.Position : at.Position - 1;
        const int32_t afterDiffering = SearchBackward(list, lineAbove, true);
        if (afterDiffering < 0)
            return -1;
        first = BlockStart(list, afterDiffering - 1);
    }
    return list[size_t(first)].Row;
}

int32_t NextDiffTarget(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right,
                       int32_t leftTop, int32_t rightTop) {
    const int32_t a = NextDiffRow(left, leftTop);
    const int32_t b = NextDiffRow(right, rightTop);
    return a >= 0 && b >= 0 ? std::min(a, b) : std::max(a, b);
}

int32_t PrevDiffTarget(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right,
                       int32_t leftTop, int32_t rightTop) {
    return std::max(PrevDiffRow(left, leftTop - 1), PrevDiffRow(right, rightTop - 1));
}

void TComparisonState::ClearComparison() {
    FFrags.clear();
    FLeftSync.clear();
    FRightSync.clear();
}

TAlignPlan FinishComparison(TComparisonState& s) {
    s.FLeftSync = BuildSyncLines(s.FLeftLines.Count());
    s.FRightSync = BuildSyncLines(s.FRightLines.Count());
    MarkEqualLines(s.FFrags, s.FLeftSync, s.FRightSync);
    return PlanAlignment(s.FFrags, s.FLeftSync, s.FRightSync);
}

std::vector<int32_t> SynchronizeRows(TComparisonState& s, bool fromLeft, int32_t firstRow,
                                     int32_t lastRow, int32_t destRowCount) {
    std::vector<int32_t> copied;
    if (!s.FCompared)
        return copied;
    TLineList& sourceLines = fromLeft ? s.FLeftLines : s.FRightLines;
    TLineList& destLines = fromLeft ? s.FRightLines : s.FLeftLines;
    std::vector<TSyncLine>& sourceSync = fromLeft ? s.FLeftSync : s.FRightSync;
    std::vector<TSyncLine>& destSync = fromLeft ? s.FRightSync : s.FLeftSync;

    // Lines copied onto filler rows are inserted after the loop in one merge.
    // That changes nothing: a row already handled lies above every later one,
    // so whether a later row is a destination line is the same with or
    // without the earlier insertions, and the bisection always names the
    // ordered place of the row, whatever else the list holds.
    std::vector<std::pair<int32_t, std::string_view>> insertLines;
    std::vector<std::pair<int32_t, int32_t>> insertRows; // position, row
    const int64_t last = std::min<int64_t>(lastRow, int64_t(destRowCount) - 1);
    for (int64_t r = firstRow; r <= last; ++r) {
        const int32_t row = int32_t(r);
        const TSyncRowResult source = FindSyncRow(sourceSync, row);
        if (!source.Found || !sourceSync[size_t(source.Index)].Differs)
            continue;
        const std::string_view text = sourceLines[source.Index];
        sourceSync[size_t(source.Index)].Differs = false;
        const TSyncRowResult dest = FindSyncRow(destSync, row);
        if (dest.Found) {
            destLines.Replace(dest.Index, text);
            destSync[size_t(dest.Index)].Differs = false;
        } else {
            const int32_t position = dest.Delta > 0 ? dest.Index + 1 : dest.Index;
            insertLines.emplace_back(position, text);
            insertRows.emplace_back(position, row);
        }
        copied.push_back(row);
    }

    if (!insertRows.empty()) {
        destLines.InsertSorted(insertLines);
        std::vector<TSyncLine> merged;
        merged.reserve(destSync.size() + insertRows.size());
        size_t next = 0;
        for (const auto& [position, row] : insertRows) {
            for (; next < size_t(position); ++next)
                merged.push_back(destSync[next]);
            merged.push_back({row, false});
        }
        merged.insert(merged.end(), destSync.begin() + std::ptrdiff_t(next), destSync.end());
        destSync.swap(merged);
    }
    return copied;
}
