#pragma once

// What the run search needs to know about two line lists, built once before
// it starts. Kept apart from MatchRuns so its cost can be measured alone.

#include "Comparison.h"
#include "RunBound.h"

#include <cstdint>
#include <vector>

class TMatchIndex {
public:
    TMatchIndex(const TLineList& left, const TLineList& right);

    int32_t LeftCount() const { return int32_t(FLeft.size()); }
    int32_t RightCount() const { return int32_t(FRight.size()); }
    // Equal lines have equal ids, on both sides.
    const std::vector<int32_t>& LeftIds() const { return FLeft; }
    const std::vector<int32_t>& RightIds() const { return FRight; }
    // First right position in from..last holding line id, or -1.
    int32_t NextOnRight(int32_t id, int32_t from, int32_t last) const;
    const TRunBound& Bound() const { return FBound; }

private:
    std::vector<int32_t> FLeft, FRight;
    // For every id its right positions, ascending: FRightAt[FRightFrom[id] ..
    // FRightFrom[id + 1]).
    std::vector<int32_t> FRightFrom, FRightAt;
    TRunBound FBound;
};

bool MatchRuns(const TMatchIndex& index, std::vector<TNotDiffFrag>& frags,
               TMatchProgress* progress);
