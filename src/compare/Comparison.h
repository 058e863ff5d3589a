#pragma once

// The comparison of two line lists: the search for common runs, the
// classification of every line, the alignment of the two panes, navigation
// between differing blocks and synchronising on the lists. No user interface.

#include "CompareOptions.h"
#include "LineList.h"

#include <cstdint>
#include <vector>

// Count lines from LeftStart on the left equal, pairwise and in order, the
// Count lines from RightStart on the right.
struct TNotDiffFrag {
    int32_t LeftStart, RightStart, Count;
};

// One line of a side after a comparison: the display row it stands on.
struct TSyncLine {
    int32_t Row;
    bool Differs;
};

// Implemented by the window; all calls come on the calling thread.
class TMatchProgress {
public:
    virtual ~TMatchProgress() = default;
    // Range of the search call that starts now.
    virtual void SetRange(int32_t first, int32_t last) = 0;
    // Every scanned outer step, before Stopped is asked.
    virtual void Step(int32_t x) = 0;
    // Once true it must stay true until the search has returned.
    virtual bool Stopped() const = 0;
    // Now and then while the search builds its index, before Stopped is asked.
    virtual void Preparing() {}
};

// Appends the common runs to frags (in the order found); false iff stopped,
// and then frags holds an incomplete result. progress may be null. Lines are
// equal when their CompareKey under options is; all off, their bytes.
bool MatchRuns(const TLineList& left, const TLineList& right, std::vector<TNotDiffFrag>& frags,
               TMatchProgress* progress, const TCompareOptions& options = {});

// One entry per line: Row = line index, Differs = true.
std::vector<TSyncLine> BuildSyncLines(int32_t count);
void MarkEqualLines(const std::vector<TNotDiffFrag>& frags, std::vector<TSyncLine>& left,
                    std::vector<TSyncLine>& right);

// Filler display rows of each pane, ascending, in final coordinates.
struct TAlignPlan {
    std::vector<int32_t> LeftFillers, RightFillers;
};
// Sorts frags by LeftStart and moves the Rows down so that every run starts
// on the same row in both panes; the same end state as inserting the filler
// rows one run after another, computed in one pass.
TAlignPlan PlanAlignment(std::vector<TNotDiffFrag>& frags, std::vector<TSyncLine>& left,
                         std::vector<TSyncLine>& right);

// Bisection over the ascending Rows. Not found: Delta = row - list[Index].Row,
// and an entry for row keeps the list ordered at Index + 1 when Delta > 0,
// else at Index. An empty list gives {false, 0, 0}.
struct TSyncRowResult {
    bool Found;
    int32_t Index;
    int32_t Delta;
};
TSyncRowResult FindSyncRow(const std::vector<TSyncLine>& list, int32_t row);

// Display row of the next / previous differing block as seen from row, or -1.
int32_t NextDiffRow(const std::vector<TSyncLine>& list, int32_t row);
int32_t PrevDiffRow(const std::vector<TSyncLine>& list, int32_t row);
// The row both panes go to for Next / Previous difference, given each pane's
// top display row; -1: there is none, the panes stay.
int32_t NextDiffTarget(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right,
                       int32_t leftTop, int32_t rightTop);
int32_t PrevDiffTarget(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right,
                       int32_t leftTop, int32_t rightTop);

struct TComparisonState {
    TLineList FLeftLines, FRightLines;
    std::vector<TNotDiffFrag> FFrags;
    std::vector<TSyncLine> FLeftSync, FRightSync;
    bool FCompared = false, FLeftModified = false, FRightModified = false;
    void ClearComparison();
};

// After a completed MatchRuns into s.FFrags: BuildSyncLines, MarkEqualLines
// and PlanAlignment on s; returns the filler rows.
TAlignPlan FinishComparison(TComparisonState& s);

// Copies the differing source lines on display rows firstRow..lastRow into the
// other side (fromLeft: left into right), over differing destination lines or
// into filler rows; stops at the first row at or beyond destRowCount. Returns
// the copied rows, ascending; on each the destination now holds the copied
// text. Nothing happens unless s.FCompared; the flags are left to the caller.
std::vector<int32_t> SynchronizeRows(TComparisonState& s, bool fromLeft, int32_t firstRow,
                                     int32_t lastRow, int32_t destRowCount);
