// The run search. Each range pair is scanned as follows:
//
//   Best := 0; X := LF
//   while X <= LL:                       -- outer step
//       progress, Stopped test
//       Y := RF
//       while Y <= RL:                   -- inner step
//           J := common length of left[X..LL] and right[Y..RL]
//           if J > Best: remember (X, Y, J)
//           if J > 0: X += J   (skip rule: Y stays)
//           else:     Y += 1
//       X += 1
//
// then the best run is recorded and the part before it and the part after it
// are searched the same way, in that order. What makes this fast without
// changing a single result:
//
// - Lines are compared as ids (equal lines, equal ids).
// - An inner step with J = 0 only moves Y on, so the scan jumps straight to
//   the next Y holding left line X; when there is none up to RL, every step
//   left in the inner loop has J = 0, so the inner loop ends. Once X > LL
//   the same holds at once.
// - The recursion runs on an explicit stack, in the same pre-order, with the
//   same Stopped tests after each part.
// - The first jump of every outer step of a call starts from RF, so its
//   target depends on the line alone and is kept for the lines met lately.
// - An outer step at a left line that occurs nowhere on the right finds
//   nothing (every J is 0), so such steps are passed over in bulk.
// - Early end: only a strictly longer run replaces the best, and a run at X
//   is at most min(Reach(X), LL - X + 1, RL - RF + 1) long (RunBound.h). So
//   once the scan has passed the last X whose bound exceeds Best, nothing it
//   could still do changes the call's result, and it stops. Any valid bound
//   keeps the result, so the costly Reach is only built once the scan has
//   worked long enough to need it (most comparisons never do); until then
//   the ends of the ranges alone limit the run. A second early end covers
//   texts that share one line only (OnlyShortRunsOfOneLineLeft).
// - Walks are remembered (see TWalkNode below), so a call whose inner loop
//   meets a place an earlier call of its chain went through knows the rest of
//   that inner loop at once.
// - Scans are remembered too (see TScanNode): a call of a chain whose outer
//   steps reach one the previous call of the chain made, with the same first
//   right position for it and every later one, knows the rest of its scan.
//   Only what the next call of the chain can meet is kept.
// Outer steps passed over by these shortcuts call neither Step nor Stopped.
//
// Why walks repeat: the part after a run keeps the ends LL and RL of its
// range, and the inner loop is a walk from state to state - at (X, Y) with
// left X equal to right Y, take J, X += J, then Y := the next right position
// from Y holding the new left line - whose course depends on X, Y, LL and RL
// alone. A right text that holds the left lines twice, once with a line
// between each and once plain, makes every call spend one walk across the
// interleaved copy to find a run of one line, and its part after starts one
// line further on the same walk: N calls of N steps each. Remembered, the
// second call pays for the walk and every later one joins it at its first
// state.

#include "MatchIndex.h"
#include "RunBound.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

struct TRangeCall {
    int32_t LeftFirst, LeftLast, RightFirst, RightLast;
    // Calls of one chain of parts after share LeftLast and RightLast and so
    // their walks; each chain has its own number. Ranges of different chains
    // never share both ends.
    uint32_t Chain;
    enum TPhase { Scan, BeforeDone, AfterDone } Phase = Scan;
    int32_t BestLeft = 0, BestRight = 0, Best = 0;
};

// What is known about the rest of a walk from the state (left X, right Y) of
// a chain, kept at X: no walk of a call visits a left line twice, so one
// entry per left line holds the latest walk through it. Best is the longest
// J from this state to the exit, first in walk order at BestLeft, BestRight;
// the walk goes on from the exit (ExitLeft, ExitRight) as from an X just
// reached with Y unchanged - the walk's end, or where a call stopped early.
// Chain 0 marks an unused entry, so the table starts as zeroed memory and
// costs only the pages the walks touch.
struct TWalkNode {
    uint32_t Chain;
    int32_t Right, Best, BestLeft, BestRight, ExitLeft, ExitRight;
};

// What is known about the rest of a scan of a chain from an outer step at X,
// kept at X. The walks of those outer steps depend on the call's RightFirst
// only through their first right positions, each the first from RightFirst
// holding its line; as RightFirst grows along a chain they stay the same
// while it is at most MinRight, the least of them. Best is the longest run of
// the walks, first in scan order at BestLeft, BestRight; no run the scan
// left out (early end) is longer than LeftOut.
struct TScanNode {
    uint32_t Chain;
    int32_t MinRight, LeftOut, Best, BestLeft, BestRight;
};

struct TFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

class TRunSearch {
public:
    TRunSearch(const TMatchIndex& index, TMatchProgress* progress, int64_t workBeforeBound,
               int64_t workBeforeWalks)
        : FIndex(index), FLeft(index.LeftIds().data()), FRight(index.RightIds().data()),
          FProgress(progress), FBudget(Budget(workBeforeBound, kWorkPerLine)),
          FWalkBudget(Budget(workBeforeWalks, kWalkWorkPerLine)) {}

    uint32_t NewChain() { return ++FChains; }

    bool Stopped() const { return FProgress && FProgress->Stopped(); }

    // Scans one range pair and leaves its best run in the call; false when
    // stopped at an outer step.
    bool Scan(TRangeCall& c) {
        if (FProgress)
            FProgress->SetRange(c.LeftFirst, c.LeftLast);
        c.Best = 0;
        ++FCall;
        FStarts.clear();
        FLearned.clear();
        const TScanNode* joined = nullptr;
        bool bounded = true; // what the scan leaves out is no longer than c.Best
        int32_t lastUseful = LastUsefulStart(c);
        int32_t x = c.LeftFirst;
        while (x <= lastUseful) {
            // An outer step at a line that the right side lacks finds nothing.
            x = FIndex.NextPresentOnLeft(x, lastUseful);
            if (x > lastUseful)
                break;
            if (OnlyShortRunsOfOneLineLeft(x, c)) {
                bounded = false;
                break;
            }
            if (FProgress) {
                FProgress->Step(x);
                if (FProgress->Stopped())
                    return false;
            }
            if (!FBound && FWork >= FBudget) {
                // Built in one go over both sides: a Stop is looked for on the way.
                std::function<bool()> keepGoing;
                if (FProgress)
                    keepGoing = [this] {
                        FProgress->Preparing();
                        return !FProgress->Stopped();
                    };
                FBound.emplace(FIndex.LeftIds(), FIndex.RightIds(), FIndex.IdCount(), keepGoing);
                if (FBound->Stopped())
                    return false;
                FindNextOtherCommonLine();
                lastUseful = LastUsefulStart(c);
            }
            if (!FWalks && FWork >= FWalkBudget) {
                const size_t count = size_t(FIndex.LeftCount());
                FWalks.reset(static_cast<TWalkNode*>(std::calloc(count, sizeof(TWalkNode))));
                FScans.reset(static_cast<TScanNode*>(std::calloc(count, sizeof(TScanNode))));
                FWalkKnown.assign(count / 64 + 1, 0);
                FScanKnown.assign(count / 64 + 1, 0);
            }
            if (FScans && Known(FScanKnown, x)) {
                const TScanNode& known = FScans[size_t(x)];
                if (known.Chain == c.Chain && known.MinRight >= c.RightFirst &&
                    known.LeftOut <= std::max(c.Best, known.Best)) {
                    Take(c, known.Best, known.BestLeft, known.BestRight);
                    joined = &known;
                    break;
                }
            }
            ++FWork;
            x = Walk(c, x, lastUseful);
            ++x;
        }
        if (FScans && HasPartAfter(c)) {
            WriteLearned(c.BestLeft + c.Best, c.BestRight + c.Best);
            if (bounded)
                LearnScan(c, joined);
        }
        return true;
    }

private:
    // The bound costs about as much as this many steps of the scan per line;
    // searches that stay below that never build it.
    static constexpr int64_t kWorkPerLine = 16;
    // Remembering walks costs little, but most searches never repeat one.
    static constexpr int64_t kWalkWorkPerLine = 8;
    static constexpr size_t kLearnedAtMost = 65536;

    int64_t Budget(int64_t given, int64_t perLine) const {
        return given >= 0 ? given : perLine * (int64_t(FIndex.LeftCount()) + FIndex.RightCount());
    }

    static void Take(TRangeCall& c, int32_t j, int32_t atLeft, int32_t atRight) {
        if (j > c.Best) {
            c.Best = j;
            c.BestLeft = atLeft;
            c.BestRight = atRight;
        }
    }

    // The inner loop from left line x, which the right side has; returns the
    // x at which it ends. With walks remembered, each state not known yet is
    // noted and, once the walk ends, stopped early or joins a known state,
    // the noted states learn the rest from the back; the walk's first state
    // and best run go to FStarts.
    int32_t Walk(TRangeCall& c, int32_t x, int32_t& lastUseful) {
        int32_t y = FirstOnRight(FLeft[x], c);
        if (y < 0)
            return x;
        TStart start{x, y, 0, 0, 0};
        const auto take = [&](int32_t j, int32_t atLeft, int32_t atRight) {
            if (j > start.Best) {
                start.Best = j;
                start.BestLeft = atLeft;
                start.BestRight = atRight;
            }
            if (j > c.Best) {
                Take(c, j, atLeft, atRight);
                lastUseful = LastUsefulStart(c);
            }
        };
        for (FNoted.clear();;) {
            const TWalkNode* known = FWalks && Known(FWalkKnown, x) ? &FWalks[size_t(x)] : nullptr;
            if (known && known->Chain == c.Chain && known->Right == y) {
                LearnRest(c, *known);
                take(known->Best, known->BestLeft, known->BestRight);
                x = known->ExitLeft;
                y = known->ExitRight;
            } else {
                const int32_t j = CommonLength(x, y, c);
                FWork += j;
                if (FWalks)
                    FNoted.push_back({x, y, j});
                take(j, x, y);
                x += j;
            }
            const int32_t next = x > lastUseful || !FIndex.PresentOnLeft(x)
                                     ? -1
                                     : FIndex.NextOnRight(FLeft[x], y, c.RightLast);
            if (next < 0) {
                LearnRest(c, {c.Chain, 0, 0, 0, 0, x, y});
                if (FScans)
                    FStarts.push_back(start);
                return x;
            }
            y = next;
        }
    }

    // Only the calls after this one in its chain can use what it learned, and
    // they come only through its part after.
    static bool HasPartAfter(const TRangeCall& c) {
        return c.Best > 0 && c.BestLeft + c.Best <= c.LeftLast &&
               c.BestRight + c.Best <= c.RightLast;
    }

    static bool Known(const std::vector<uint64_t>& bits, int32_t x) {
        return (bits[size_t(x) / 64] >> (size_t(x) % 64)) & 1;
    }
    static void SetKnown(std::vector<uint64_t>& bits, int32_t x) {
        bits[size_t(x) / 64] |= uint64_t(1) << (size_t(x) % 64);
    }

    // The walks of the scan just done, last first, each followed by the rest
    // of the scan: joined, or what the scan left out (no run there is longer
    // than its best). The walks the next call of the chain cannot join (those
    // left of its range, or with a first right position before it) are
    // passed over: nothing later in the chain can.
    void LearnScan(const TRangeCall& c, const TScanNode* joined) {
        TScanNode rest =
            joined ? *joined
                   : TScanNode{c.Chain, std::numeric_limits<int32_t>::max(), c.Best, 0, 0, 0};
        const int32_t nextLeft = c.BestLeft + c.Best, nextRight = c.BestRight + c.Best;
        for (auto it = FStarts.rbegin(); it != FStarts.rend(); ++it) {
            if (it->Best >= rest.Best) { // ties go to the earlier walk
                rest.Best = it->Best;
                rest.BestLeft = it->BestLeft;
                rest.BestRight = it->BestRight;
            }
            rest.MinRight = std::min(rest.MinRight, it->Right);
            if (it->Left < nextLeft || rest.MinRight < nextRight)
                break;
            FScans[size_t(it->Left)] = rest;
            SetKnown(FScanKnown, it->Left);
        }
        FStarts.clear();
    }

    // The states learned by the walks of this scan go into the table once it
    // is done, except those that no later call of the chain can meet (left
    // of or below the ranges to come); when very many, earlier, kept only
    // from left start on.
    void WriteLearned(int32_t leftStart, int32_t rightStart) {
        for (const TLearned& learned : FLearned) {
            if (learned.Left < leftStart || learned.Node.Right < rightStart)
                continue;
            FWalks[size_t(learned.Left)] = learned.Node;
            SetKnown(FWalkKnown, learned.Left);
        }
        FLearned.clear();
    }

    // The noted states, last first, each followed by rest.
    void LearnRest(const TRangeCall& c, TWalkNode rest) {
        for (auto it = FNoted.rbegin(); it != FNoted.rend(); ++it) {
            if (it->J >= rest.Best) { // ties go to the earlier state
                rest.Best = it->J;
                rest.BestLeft = it->Left;
                rest.BestRight = it->Right;
            }
            rest.Right = it->Right;
            rest.Chain = c.Chain;
            FLearned.push_back({it->Left, rest});
        }
        FNoted.clear();
        // A run found later in the scan ends further right.
        if (FLearned.size() >= kLearnedAtMost)
            WriteLearned(c.Best > 0 ? c.BestLeft + c.Best : c.LeftFirst, c.RightFirst);
    }

    // The last left start from which a run longer than c.Best may still be
    // found, or -1. Without the bound only the end of the ranges limits it.
    int32_t LastUsefulStart(const TRangeCall& c) const {
        if (c.RightLast - c.RightFirst + 1 <= c.Best)
            return -1;
        if (!FBound)
            return c.LeftLast - c.Best;
        return FBound->LastAbove(c.LeftFirst, c.LeftLast - c.Best, c.Best);
    }

    // When the only left line from x on that the right side has at all is one
    // line v (blank lines of two unrelated texts), every outer step lands on
    // the first v of the right range, and so does every step after a run,
    // since the right position stays on that v. A run there is made of v
    // lines only, so the stretch of v lines at that position bounds every run
    // still to come.
    bool OnlyShortRunsOfOneLineLeft(int32_t x, const TRangeCall& c) {
        if (c.Best == 0 || FNextOtherCommon.empty() || FNextOtherCommon[size_t(x)] <= c.LeftLast)
            return false;
        if (FStretchCall != FCall) {
            const int32_t id = FLeft[x];
            const int32_t y = FirstOnRight(id, c);
            int32_t stretch = 0;
            while (y >= 0 && y + stretch <= c.RightLast && FRight[y + stretch] == id)
                ++stretch;
            FStretchCall = FCall;
            FStretch = stretch;
        }
        return FStretch <= c.Best;
    }

    // For each left line that the right side has: the next such line with
    // other text, or LeftCount.
    void FindNextOtherCommonLine() {
        const int32_t count = FIndex.LeftCount();
        FNextOtherCommon.assign(size_t(count), count);
        int32_t next = -1; // the next left line that the right side has
        for (int32_t x = count; x-- > 0;) {
            if (!FIndex.PresentOnLeft(x))
                continue;
            if (next >= 0)
                FNextOtherCommon[size_t(x)] =
                    FLeft[x] != FLeft[next] ? next : FNextOtherCommon[size_t(next)];
            next = x;
        }
    }

    // Every outer step of a call starts its inner loop at RightFirst, so the
    // first right position of a line is the same for all of them; a small
    // table keeps it for the lines met lately (blank lines, braces).
    int32_t FirstOnRight(int32_t id, const TRangeCall& c) {
        TFirstOnRight& known = FFirstOnRight[uint32_t(id) % FFirstOnRight.size()];
        if (known.Call != FCall || known.Id != id)
            known = {FCall, id, FIndex.NextOnRight(id, c.RightFirst, c.RightLast)};
        return known.Y;
    }

    // left[x] equals right[y] already.
    int32_t CommonLength(int32_t x, int32_t y, const TRangeCall& c) const {
        const int32_t limit = std::min(c.LeftLast - x, c.RightLast - y) + 1;
        int32_t j = 1;
        while (j < limit && FLeft[x + j] == FRight[y + j])
            ++j;
        return j;
    }

    const TMatchIndex& FIndex;
    const int32_t* FLeft;
    const int32_t* FRight;
    TMatchProgress* FProgress;
    struct TFirstOnRight {
        uint64_t Call;
        int32_t Id, Y;
    };
    std::array<TFirstOnRight, 256> FFirstOnRight{};
    uint64_t FCall = 0;                    // number of the call being scanned, from 1
    std::vector<int32_t> FNextOtherCommon; // built with the bound
    uint64_t FStretchCall = 0;             // the call FStretch was found for
    int32_t FStretch = 0;
    // The bound is built once the scan has done enough work to pay for it.
    std::optional<TRunBound> FBound;
    int64_t FWork = 0;
    const int64_t FBudget;
    // Remembered walks, one entry per left line, made once the scan has done
    // FWalkBudget work; FNoted holds the states of the running walk that are
    // not known yet.
    std::unique_ptr<TWalkNode[], TFreeDeleter> FWalks;
    const int64_t FWalkBudget;
    struct TNoted {
        int32_t Left, Right, J;
    };
    std::vector<TNoted> FNoted;
    // Scans remembered, one entry per left line, made with FWalks; FStarts
    // holds the walks of the scan running.
    std::unique_ptr<TScanNode[], TFreeDeleter> FScans;
    struct TStart {
        int32_t Left, Right, Best, BestLeft, BestRight;
    };
    std::vector<TStart> FStarts;
    // Bit x set: the entry at x of FWalks, FScans was ever written.
    std::vector<uint64_t> FWalkKnown, FScanKnown;
    struct TLearned {
        int32_t Left;
        TWalkNode Node;
    };
    std::vector<TLearned> FLearned;
    uint32_t FChains = 0;
};

} // namespace

bool MatchRuns(const TMatchIndex& index, std::vector<TNotDiffFrag>& frags, TMatchProgress* progress,
               int64_t workBeforeBound, int64_t workBeforeWalks) {
    TRunSearch search(index, progress, workBeforeBound, workBeforeWalks);
    std::vector<TRangeCall> stack;
    stack.push_back({0, index.LeftCount() - 1, 0, index.RightCount() - 1, search.NewChain()});
    // The value the call on top of the stack returns when it is popped; a
    // parent never reads it (it asks Stopped itself), so only the first call's
    // counts.
    bool result = true;
    while (!stack.empty()) {
        TRangeCall& c = stack.back();
        switch (c.Phase) {
        case TRangeCall::Scan:
            if (!search.Scan(c)) {
                result = false;
                stack.pop_back();
                break;
            }
            if (c.Best == 0) {
                result = !search.Stopped();
                stack.pop_back();
                break;
            }
            frags.push_back({c.BestLeft, c.BestRight, c.Best});
            if (search.Stopped()) {
                result = false;
                stack.pop_back();
                break;
            }
            c.Phase = TRangeCall::BeforeDone;
            if (c.BestLeft > c.LeftFirst && c.BestRight > c.RightFirst) {
                const TRangeCall before{c.LeftFirst, c.BestLeft - 1, c.RightFirst, c.BestRight - 1,
                                        search.NewChain()};
                stack.push_back(before);
            }
            break;
        case TRangeCall::BeforeDone:
            if (search.Stopped()) {
                result = false;
                stack.pop_back();
                break;
            }
            c.Phase = TRangeCall::AfterDone;
            if (c.BestLeft + c.Best <= c.LeftLast && c.BestRight + c.Best <= c.RightLast) {
                const TRangeCall after{c.BestLeft + c.Best, c.LeftLast, c.BestRight + c.Best,
                                       c.RightLast, c.Chain};
                stack.push_back(after);
            }
            break;
        case TRangeCall::AfterDone:
            result = !search.Stopped();
            stack.pop_back();
            break;
        }
    }
    return result;
}

bool MatchRuns(const TLineList& left, const TLineList& right, std::vector<TNotDiffFrag>& frags,
               TMatchProgress* progress, const TCompareOptions& options) {
    const TMatchIndex index(left, right, progress, options);
    if (index.Stopped())
        return false;
    return MatchRuns(index, frags, progress);
}
