#include "MatchIndex.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t HashBytes(std::string_view text) {
    uint64_t h = 0x243F6A8885A308D3ull ^ (text.size() * 0x9E3779B97F4A7C15ull);
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ word) * 0x94D049BB133111EBull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Gives every distinct line a small integer id. The table keeps 32 bits of
// each hash, so it can grow without reading the lines again; a hit is
// confirmed on the bytes of the first line that got the id.
class TLineInterner {
public:
    TLineInterner(const TLineList& left, const TLineList& right) : FLeft(left), FRight(right) {
        Resize(size_t(std::max(left.Count(), right.Count())) * 2);
    }

    // sample names the line being interned: right line i as i, left as ~i.
    int32_t Intern(int32_t sample) {
        const std::string_view text = Text(sample);
        const uint32_t tag = uint32_t(HashBytes(text));
        for (size_t slot = tag & FMask;; slot = (slot + 1) & FMask) {
            TSlot& s = FSlots[slot];
            if (s.Id < 0) {
                s = {tag, int32_t(FSamples.size())};
                FSamples.push_back(sample);
                if (FSamples.size() * 10 > FSlots.size() * 7)
                    Resize(FSlots.size() * 2);
                return int32_t(FSamples.size() - 1);
            }
            if (s.Tag == tag && Text(FSamples[size_t(s.Id)]) == text)
                return s.Id;
        }
    }
    int32_t Count() const { return int32_t(FSamples.size()); }

private:
    struct TSlot {
        uint32_t Tag;
        int32_t Id;
    };

    std::string_view Text(int32_t sample) const {
        return sample >= 0 ? FRight[sample] : FLeft[~sample];
    }
    void Resize(size_t wanted) {
        size_t size = 16;
        while (size < wanted)
            size *= 2;
        std::vector<TSlot> old(size, TSlot{0, -1});
        old.swap(FSlots);
        FMask = size - 1;
        for (const TSlot& s : old) {
            if (s.Id < 0)
                continue;
            size_t slot = s.Tag & FMask;
            while (FSlots[slot].Id >= 0)
                slot = (slot + 1) & FMask;
            FSlots[slot] = s;
        }
    }

    const TLineList& FLeft;
    const TLineList& FRight;
    std::vector<TSlot> FSlots;
    size_t FMask = 0;
    std::vector<int32_t> FSamples;
};

} // namespace

TMatchIndex::TMatchIndex(const TLineList& left, const TLineList& right)
    : FLeft(size_t(left.Count())), FRight(size_t(right.Count())) {
    int32_t idCount;
    {
        TLineInterner interner(left, right);
        for (int32_t i = 0; i < right.Count(); ++i)
            FRight[size_t(i)] = interner.Intern(i);
        for (int32_t i = 0; i < left.Count(); ++i)
            FLeft[size_t(i)] = interner.Intern(~i);
        idCount = interner.Count();
    }
    // Counting sort by id: blocks ends first, then each block filled from its
    // end with the positions in descending order, which leaves every block
    // ascending and every FRightFrom[id] at its block's start.
    FRightFrom.assign(size_t(idCount) + 1, 0);
    for (const int32_t id : FRight)
        ++FRightFrom[size_t(id)];
    for (size_t id = 1; id <= size_t(idCount); ++id)
        FRightFrom[id] += FRightFrom[id - 1];
    FRightAt.resize(FRight.size());
    for (size_t y = FRight.size(); y-- > 0;)
        FRightAt[size_t(--FRightFrom[size_t(FRight[y])])] = int32_t(y);
    FBound = TRunBound(FLeft, FRight, idCount);
}

int32_t TMatchIndex::NextOnRight(int32_t id, int32_t from, int32_t last) const {
    const auto begin = FRightAt.begin() + FRightFrom[size_t(id)];
    const auto end = FRightAt.begin() + FRightFrom[size_t(id) + 1];
    const auto it = std::lower_bound(begin, end, from);
    return it != end && *it <= last ? *it : -1;
}
