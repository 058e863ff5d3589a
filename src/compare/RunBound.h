#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// An upper bound on the run that can start at a left line, against any right
// range: the matching statistics Reach[x], the length of the longest prefix
// of left[x..] that occurs anywhere in the right sequence. A run of the scan
// starting at x is a common prefix of left[x..] and some right[y..], so it is
// never longer than Reach[x].
class TRunBound {
public:
    TRunBound() = default;
    // keepGoing (when given) is asked every few thousand lines of the work;
    // once it says no, the building ends and Stopped says so: such a bound
    // must not be used.
    TRunBound(const std::vector<int32_t>& left, const std::vector<int32_t>& right, int32_t idCount,
              const std::function<bool()>& keepGoing = {});
    bool Stopped() const { return FStopped; }

    int32_t Reach(int32_t x) const { return FTree[FLeaves + size_t(x)]; }
    // The largest x in first..last with Reach(x) > length, or -1.
    int32_t LastAbove(int32_t first, int32_t last, int32_t length) const;

private:
    int32_t LastAbove(size_t node, int32_t nodeFirst, int32_t nodeLast, int32_t first, int32_t last,
                      int32_t length) const;

    // A max tree over Reach: leaves from FLeaves on, node n has children 2n
    // and 2n + 1.
    size_t FLeaves = 0;
    std::vector<int32_t> FTree;
    bool FStopped = false;
};
