/*
 * Finds for each left line the length of the longest run starting there that occurs anywhere on
 * the right, and answers which is the last line in a range whose length exceeds a given one. The
 * constructor first turns the right ids into a suffix automaton, then walks the left ids through
 * it and stores one length per line in the leaves of a maximum tree. The automaton is dropped
 * after that; LastAbove reads the tree alone. Both passes can be stopped, and a stopped bound has
 * no usable tree, so Stopped() has to be asked before any query.
 */
#include "RunBound.h"

#include <algorithm>

namespace {

// Lines of work between two questions whether to go on.
constexpr size_t kLinesBetweenAsks = 4096;

// An empty function means nobody can stop the work. Callers count from 1, so passes under 4096
// lines never ask.
bool Ask(const std::function<bool()>& keepGoing, size_t done) {
    return !keepGoing || done % kLinesBetweenAsks != 0 || keepGoing();
}

// Suffix automaton of an id sequence: every substring of the sequence is a
// path from state 0. Ids are a large alphabet, so the edges of state 0 sit in
// an array by id and all other edges in one hash table; each state also
// chains its own edges so that a clone can copy them.
class TSuffixAutomaton {
public:
    TSuffixAutomaton(const std::vector<int32_t>& sequence, int32_t idCount,
                     const std::function<bool()>& keepGoing)
        : FRootEdge(size_t(idCount), -1) {
        FLength.reserve(sequence.size() + sequence.size() / 4 + 1);
        FLink.reserve(FLength.capacity());
        FFirstEdge.reserve(FLength.capacity());
        FEdges.reserve(sequence.size() + sequence.size() / 4);
        ResizeTable(sequence.size() * 2 + 16);
        NewState(0, -1);
        int32_t last = 0;
        size_t done = 0;
        for (auto it = sequence.rbegin(); it != sequence.rend(); ++it) {
            if (!Ask(keepGoing, ++done)) {
                FStopped = true;
                return;
            }
            last = Extend(last, *it);
        }
    }
    bool Stopped() const { return FStopped; }

    int32_t Link(int32_t state) const { return FLink[size_t(state)]; }
    int32_t Length(int32_t state) const { return FLength[size_t(state)]; }
    // Returns -1 when there is no such edge. The id indexes an array for state 0, so it must be
    // below idCount.
    int32_t Go(int32_t state, int32_t id) const {
        if (state == 0)
            return FRootEdge[size_t(id)];
        const size_t slot = FindSlot(state, id);
        return FSlots[slot] < 0 ? -1 : FEdges[size_t(FSlots[slot])].To;
    }

private:
    struct TEdge {
        int32_t From, Id, To, Next;
    };

    int32_t NewState(int32_t length, int32_t link) {
        FLength.push_back(length);
        FLink.push_back(link);
        FFirstEdge.push_back(-1);
        return int32_t(FLength.size() - 1);
    }

    size_t Hash(int32_t state, int32_t id) const {
        const uint64_t key = (uint64_t(uint32_t(state)) << 32) | uint32_t(id);
        return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & FMask;
    }
    // Ends at the edge's slot or at the empty slot where it belongs. The probing terminates
    // because SetEdge keeps the table at most half full, and edges are never removed, so no chain
    // of probes gets broken.
    size_t FindSlot(int32_t state, int32_t id) const {
        size_t slot = Hash(state, id);
        while (FSlots[slot] >= 0) {
            const TEdge& e = FEdges[size_t(FSlots[slot])];
            if (e.From == state && e.Id == id)
                break;
            slot = (slot + 1) & FMask;
        }
        return slot;
    }
    // The size stays a power of two because FMask replaces a modulo. Slots hold indexes into
    // FEdges, so growing only places those indexes anew.
    void ResizeTable(size_t wanted) {
        size_t size = 16;
        while (size < wanted)
            size *= 2;
        FSlots.assign(size, -1);
        FMask = size - 1;
        for (size_t e = 0; e < FEdges.size(); ++e)
            FSlots[FindSlot(FEdges[e].From, FEdges[e].Id)] = int32_t(e);
    }

    void SetEdge(int32_t state, int32_t id, int32_t to) {
        if (state == 0) {
            FRootEdge[size_t(id)] = to;
            return;
        }
        const size_t slot = FindSlot(state, id);
        if (FSlots[slot] >= 0) {
            FEdges[size_t(FSlots[slot])].To = to;
            return;
        }
        FEdges.push_back({state, id, to, FFirstEdge[size_t(state)]});
        FFirstEdge[size_t(state)] = int32_t(FEdges.size() - 1);
        FSlots[slot] = int32_t(FEdges.size() - 1);
        if (FEdges.size() * 2 > FSlots.size())
            ResizeTable(FSlots.size() * 2);
    }

    // The classic online step: append id to the automaton whose whole
    // sequence ends in state last; returns the new last state.
    int32_t Extend(int32_t last, int32_t id) {
        // Example: reading 1, 2, 2, the last step finds that state 0 already goes by 2 to state 2,
        // of length 2. As 0 + 1 differs from 2, clone 4 of length 1 takes over the string "2",
        // while state 2 keeps "1 2"; states 2 and 3 then link to 4.
        const int32_t added = NewState(Length(last) + 1, 0);
        int32_t p = last;
        for (; p >= 0 && Go(p, id) < 0; p = Link(p))
            SetEdge(p, id, added);
        if (p < 0)
            return added;
        const int32_t q = Go(p, id);
        if (Length(p) + 1 == Length(q)) {
            FLink[size_t(added)] = q;
            return added;
        }
        const int32_t clone = NewState(Length(p) + 1, Link(q));
        // SetEdge may reallocate FEdges, so the loop goes by index and holds no reference. New
        // edges join the clone's chain, leaving q's chain intact. q is never state 0, whose edges
        // are not chained.
        for (int32_t e = FFirstEdge[size_t(q)]; e >= 0; e = FEdges[size_t(e)].Next)
            SetEdge(clone, FEdges[size_t(e)].Id, FEdges[size_t(e)].To);
        for (; p >= 0 && Go(p, id) == q; p = Link(p))
            SetEdge(p, id, clone);
        FLink[size_t(q)] = clone;
        FLink[size_t(added)] = clone;
        return added;
    }

    std::vector<int32_t> FLength, FLink, FFirstEdge, FRootEdge;
    std::vector<TEdge> FEdges;
    std::vector<int32_t> FSlots;
    size_t FMask = 0;
    bool FStopped = false;
};

} // namespace

TRunBound::TRunBound(const std::vector<int32_t>& left, const std::vector<int32_t>& right,
                     int32_t idCount, const std::function<bool()>& keepGoing) {
    // Heap order: the root is node 1, the children of n are 2n and 2n + 1, and line x is leaf
    // FLeaves + x. Padding leaves stay 0, and an empty left side still gets one leaf.
    FLeaves = 1;
    while (FLeaves < left.size())
        FLeaves *= 2;
    FTree.assign(2 * FLeaves, 0);
    {
        // The automaton reads the right side backwards, so walking the left
        // side backwards finds, at each x, the longest string starting at x
        // that occurs on the right: the usual matching statistics, mirrored.
        const TSuffixAutomaton automaton(right, idCount, keepGoing);
        if (automaton.Stopped()) {
            FStopped = true;
            return;
        }
        int32_t state = 0, length = 0;
        for (size_t x = left.size(); x-- > 0;) {
            if (!Ask(keepGoing, left.size() - x)) {
                FStopped = true;
                return;
            }
            const int32_t id = left[x];
            // The link drops lines from the far end of the match until the rest can be preceded by
            // id. The length must shrink with the state, or the next bound would be too large.
            // Example: right 5 6 7 and left 4 6 7 give the lengths 0, 2, 1 for x = 0, 1, 2.
            while (state != 0 && automaton.Go(state, id) < 0) {
                state = automaton.Link(state);
                length = automaton.Length(state);
            }
            const int32_t next = automaton.Go(state, id);
            if (next >= 0) {
                state = next;
                ++length;
            } else {
                length = 0;
            }
            FTree[FLeaves + x] = length;
        }
    }
    // Children have higher numbers than their parent, so going down finds both ready.
    for (size_t n = FLeaves; n-- > 1;)
        FTree[n] = std::max(FTree[2 * n], FTree[2 * n + 1]);
}

int32_t TRunBound::LastAbove(int32_t first, int32_t last, int32_t length) const {
    if (first > last || FTree.empty())
        return -1;
    return LastAbove(1, 0, int32_t(FLeaves - 1), first, last, length);
}

int32_t TRunBound::LastAbove(size_t node, int32_t nodeFirst, int32_t nodeLast, int32_t first,
                             int32_t last, int32_t length) const {
    // A subtree whose maximum does not exceed length is cut off whole. With leaves 0, 2, 1, 0 and
    // length 1, the right half has maximum 1 and is skipped, and the left half yields x = 1.
    if (nodeLast < first || nodeFirst > last || FTree[node] <= length)
        return -1;
    if (nodeFirst == nodeLast)
        return nodeFirst;
    const int32_t middle = nodeFirst + (nodeLast - nodeFirst) / 2;
    // The right half goes first, so the first hit is the largest x.
    const int32_t right = LastAbove(2 * node + 1, middle + 1, nodeLast, first, last, length);
    return right >= 0 ? right : LastAbove(2 * node, nodeFirst, middle, first, last, length);
}
