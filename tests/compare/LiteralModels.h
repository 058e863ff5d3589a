#pragma once

// Plain, slow restatements of the comparison steps, written the way they are
// described, to check the engine against. Standard C++ only, so the fuzz
// targets share them with the tests.

#include "Comparison.h"

#include <algorithm>
#include <string>
#include <vector>

using TLines = std::vector<std::string>;

struct TRun {
    int32_t LeftStart, RightStart, Count;
    bool operator==(const TRun&) const = default;
};
using TRuns = std::vector<TRun>;

using TRows = std::vector<int32_t>;

// The search done literally: recursion, skip rule, line-by-line compares.
class TLiteralSearch {
public:
    TLiteralSearch(const TLines& left, const TLines& right, TMatchProgress* progress)
        : FLeft(left), FRight(right), FProgress(progress) {}

    bool Run() { return Match(0, int32_t(FLeft.size()) - 1, 0, int32_t(FRight.size()) - 1); }
    TRuns Runs;

private:
    bool Stopped() const { return FProgress && FProgress->Stopped(); }
    bool Match(int32_t lf, int32_t ll, int32_t rf, int32_t rl) {
        if (FProgress)
            FProgress->SetRange(lf, ll);
        int32_t best = 0, bestLeft = 0, bestRight = 0;
        int32_t x = lf;
        while (x <= ll) {
            if (FProgress)
                FProgress->Step(x);
            if (Stopped())
                return false;
            int32_t y = rf;
            while (y <= rl) {
                int32_t j = 0;
                while (y + j <= rl && x + j <= ll && FLeft[size_t(x + j)] == FRight[size_t(y + j)])
                    ++j;
                if (j > best) {
                    best = j;
                    bestLeft = x;
                    bestRight = y;
                }
                if (j > 0)
                    x += j;
                else
                    ++y;
            }
            ++x;
        }
        if (best == 0)
            return !Stopped();
        Runs.push_back({bestLeft, bestRight, best});
        if (Stopped())
            return false;
        if (bestLeft > lf && bestRight > rf)
            Match(lf, bestLeft - 1, rf, bestRight - 1);
        if (Stopped())
            return false;
        if (bestLeft + best <= ll && bestRight + best <= rl)
            Match(bestLeft + best, ll, bestRight + best, rl);
        return !Stopped();
    }

    const TLines& FLeft;
    const TLines& FRight;
    TMatchProgress* FProgress;
};

// Alignment done literally: fillers inserted into a model of each pane run by run,
// every Row from the run's start on moved down by hand.
inline TAlignPlan LiteralAlign(std::vector<TNotDiffFrag> frags, std::vector<TSyncLine>& left,
                               std::vector<TSyncLine>& right) {
    std::sort(frags.begin(), frags.end(),
              [](auto& a, auto& b) { return a.LeftStart < b.LeftStart; });
    std::vector<bool> leftPane(left.size()), rightPane(right.size()); // true: filler row
    for (const TNotDiffFrag& f : frags) {
        const int32_t rowLeft = left[size_t(f.LeftStart)].Row;
        const int32_t rowRight = right[size_t(f.RightStart)].Row;
        const auto insert = [](std::vector<bool>& pane, std::vector<TSyncLine>& list, int32_t from,
                               int32_t at, int32_t d) {
            pane.insert(pane.begin() + at, size_t(d), true);
            for (size_t i = size_t(from); i < list.size(); ++i)
                list[i].Row += d;
        };
        if (rowLeft > rowRight)
            insert(rightPane, right, f.RightStart, rowRight, rowLeft - rowRight);
        if (rowLeft < rowRight)
            insert(leftPane, left, f.LeftStart, rowLeft, rowRight - rowLeft);
    }
    TAlignPlan plan;
    for (size_t r = 0; r < leftPane.size(); ++r)
        if (leftPane[r])
            plan.LeftFillers.push_back(int32_t(r));
    for (size_t r = 0; r < rightPane.size(); ++r)
        if (rightPane[r])
            plan.RightFillers.push_back(int32_t(r));
    return plan;
}

// Synchronising done literally, inserting each line at once.
struct TLiteralSides {
    TLines Lines[2];
    std::vector<TSyncLine> Sync[2];
};
inline TRows LiteralSynchronize(TLiteralSides& s, bool fromLeft, int32_t first, int32_t last,
                                int32_t destRows) {
    const int from = fromLeft ? 0 : 1, to = 1 - from;
    TRows copied;
    for (int32_t r = first; r <= last; ++r) {
        if (r > destRows - 1)
            break;
        const TSyncRowResult a = FindSyncRow(s.Sync[from], r);
        if (!a.Found || !s.Sync[from][size_t(a.Index)].Differs)
            continue;
        const std::string text = s.Lines[from][size_t(a.Index)];
        s.Sync[from][size_t(a.Index)].Differs = false;
        const TSyncRowResult b = FindSyncRow(s.Sync[to], r);
        if (b.Found) {
            s.Lines[to][size_t(b.Index)] = text;
            s.Sync[to][size_t(b.Index)].Differs = false;
        } else {
            const int32_t at = b.Delta > 0 ? b.Index + 1 : b.Index;
            s.Sync[to].insert(s.Sync[to].begin() + at, TSyncLine{r, false});
            s.Lines[to].insert(s.Lines[to].begin() + at, text);
        }
        copied.push_back(r);
    }
    return copied;
}

// Navigation as the user sees it: the panes walk row by row from their top
// row to the next (or previous) row on which a differing block of either side
// begins, a block being a run of consecutive differing entries of one list.
inline bool LiteralBlockBegins(const std::vector<TSyncLine>& list, int32_t row) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Row == row)
            return list[i].Differs && (i == 0 || !list[i - 1].Differs);
    return false;
}
inline int32_t LiteralLastRow(const std::vector<TSyncLine>& left,
                              const std::vector<TSyncLine>& right) {
    return std::max(left.empty() ? -1 : left.back().Row, right.empty() ? -1 : right.back().Row);
}
inline int32_t LiteralNextDifference(const std::vector<TSyncLine>& left,
                                     const std::vector<TSyncLine>& right, int32_t top) {
    for (int32_t row = top + 1; row <= LiteralLastRow(left, right); ++row)
        if (LiteralBlockBegins(left, row) || LiteralBlockBegins(right, row))
            return row;
    return -1;
}
inline int32_t LiteralPrevDifference(const std::vector<TSyncLine>& left,
                                     const std::vector<TSyncLine>& right, int32_t top) {
    for (int32_t row = top - 1; row >= 0; --row)
        if (LiteralBlockBegins(left, row) || LiteralBlockBegins(right, row))
            return row;
    return -1;
}
