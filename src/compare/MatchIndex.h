#pragma once

// What the run search needs to know about two line lists, built once before
// it starts. Kept apart from MatchRuns so its cost can be measured alone.

#include "Comparison.h"

#include <cstdint>
#include <vector>

class TMatchIndex {
public:
    // With progress, asks it to stop every few thousand lines; a stopped
    // index is incomplete and Stopped() says so. Lines get equal ids when
    // their CompareKey under options is equal.
    TMatchIndex(const TLineList& left, const TLineList& right, TMatchProgress* progress = nullptr,
                const TCompareOptions& options = {});
    bool Stopped() const { return FStopped; }

    int32_t LeftCount() const { return int32_t(FLeft.size()); }
    int32_t RightCount() const { return int32_t(FRight.size()); }
    // Equal lines have equal ids, on both sides.
    const std::vector<int32_t>& LeftIds() const { return FLeft; }
    const std::vector<int32_t>& RightIds() const { return FRight; }
    // First right position in from..last holding line id, or -1.
    int32_t NextOnRight(int32_t id, int32_t from, int32_t last) const;
    bool PresentOnLeft(int32_t x) const {
        return (FLeftPresent[size_t(x) / 64] >> (size_t(x) % 64)) & 1;
    }
    // First x in from..last whose line occurs on the right at all, else
    // last + 1.
    int32_t NextPresentOnLeft(int32_t from, int32_t last) const;
    int32_t IdCount() const { return int32_t(FRightFrom.size()) - 1; }

private:
    template <class TLines>
    void Build(const TLines& left, const TLines& right, TMatchProgress* progress);

    std::vector<int32_t> FLeft, FRight;
    // For every id its right positions, ascending: FRightAt[FRightFrom[id] ..
    // FRightFrom[id + 1]).
    std::vector<int32_t> FRightFrom, FRightAt;
    // Bit x set: left line x occurs on the right.
    std::vector<uint64_t> FLeftPresent;
    bool FStopped = false;
};

// workBeforeBound: scan work after which the early-end bound is built;
// workBeforeWalks: after which walks are remembered. -1 picks a size-dependent
// default, 0 starts at once.
bool MatchRuns(const TMatchIndex& index, std::vector<TNotDiffFrag>& frags, TMatchProgress* progress,
               int64_t workBeforeBound = -1, int64_t workBeforeWalks = -1);
