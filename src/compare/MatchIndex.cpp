#include "MatchIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace {

uint64_t Load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

uint64_t Load4(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

uint64_t Mix(uint64_t value, uint64_t factor) {
    value *= factor;
    return value ^ (value >> 29);
}

// Two lanes of eight bytes each, so the multiplications overlap; the tail is
// read as the last bytes of the line (overlapping what came before, which
// the length in the seed keeps apart), never byte by byte.
uint64_t HashBytes(std::string_view text) {
    constexpr uint64_t kOne = 0xBF58476D1CE4E5B9ull, kTwo = 0x94D049BB133111EBull;
    const char* p = text.data();
    const size_t n = text.size();
    uint64_t a = 0x243F6A8885A308D3ull ^ (n * 0x9E3779B97F4A7C15ull), b = 0x13198A2E03707344ull;
    if (n > 8) {
        const char* const end = p + n;
        for (; end - p > 16; p += 16) {
            a = Mix(a ^ Load8(p), kOne);
            b = Mix(b ^ Load8(p + 8), kTwo);
        }
        if (end - p > 8)
            a = Mix(a ^ Load8(p), kOne);
        b = Mix(b ^ Load8(end - 8), kTwo);
    } else if (n >= 4) {
        a = Mix(a ^ (Load4(p) | Load4(p + n - 4) << 32), kOne);
    } else if (n > 0) {
        const auto byte = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])); };
        a = Mix(a ^ (byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16), kOne);
    }
    return Mix(a ^ ((b << 23) | (b >> 41)), 0x9E3779B97F4A7C15ull);
}

// The keys of a side's lines under options. Most lines are their own key
// (no capital, no loose blank) and most others only lose blanks at their
// ends: both are only looked at, their keys are views of the lines. The rest
// are written into one buffer, whose untouched room costs no memory.
class TKeyLines {
public:
    TKeyLines(const TLineList& lines, const TCompareOptions& options)
        : FLines(lines), FCount(lines.Count()) {
        char* out = nullptr;
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        for (int32_t i = 0; i < FCount; ++i) {
            const std::string_view line = lines[i];
            std::string_view key = line;
            if (options.IgnoreWhiteSpace) {
                size_t first = 0, end = key.size();
                while (first < end && blank(key[first]))
                    ++first;
                while (end > first && blank(key[end - 1]))
                    --end;
                key = key.substr(first, end - first);
            }
            if (!KeyIsLine(key, options)) {
                if (!out) {
                    size_t room = 0;
                    for (int32_t k = i; k < FCount; ++k)
                        room += lines[k].size();
                    FBytes = std::make_unique_for_overwrite<char[]>(room);
                    out = FBytes.get();
                }
                key = {out, WriteCompareKey(key, options, out)};
                out += key.size();
            }
            if (!FKeys) {
                if (key.data() == line.data() && key.size() == line.size())
                    continue;
                // The first line that is not its own key: from here on every
                // key is kept.
                FKeys = std::make_unique_for_overwrite<TKey[]>(size_t(FCount));
                for (int32_t k = 0; k < i; ++k)
                    FKeys[size_t(k)] = {lines[k].data(), lines[k].size()};
            }
            FKeys[size_t(i)] = {key.data(), key.size()};
        }
    }
    int32_t Count() const { return FCount; }
    std::string_view operator[](int32_t i) const {
        if (!FKeys)
            return FLines[i];
        return {FKeys[size_t(i)].Data, FKeys[size_t(i)].Size};
    }

private:
    // Not a string_view, so the array is not cleared before it is filled.
    struct TKey {
        const char* Data;
        size_t Size;
    };
    const TLineList& FLines;
    int32_t FCount;
    // Empty while every line is its own key.
    std::unique_ptr<TKey[]> FKeys;
    std::unique_ptr<char[]> FBytes;
};

// Gives every distinct line a small integer id. The table keeps 32 bits of
// each hash, so it can grow without reading the lines again; a hit is
// confirmed on the bytes of the first line that got the id.
template <class TLines> class TLineInterner {
public:
    TLineInterner(const TLines& left, const TLines& right) : FLeft(left), FRight(right) {
        const size_t lines = size_t(std::max(left.Count(), right.Count()));
        Resize(lines * 2);
        FSamples.reserve(lines);
    }

    // sample names the line being interned: right line i as i, left as ~i;
    // hash is HashBytes of its text.
    int32_t Intern(int32_t sample, uint64_t hash) {
        const std::string_view text = Text(sample);
        const uint32_t tag = uint32_t(hash);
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
    void Prefetch([[maybe_unused]] uint64_t hash) const {
#if defined(__GNUC__)
        __builtin_prefetch(&FSlots[uint32_t(hash) & FMask]);
#endif
    }
    // The line that first got the id, named as in Intern.
    int32_t Sample(int32_t id) const {
        return FSamples[size_t(id)];
    }
    int32_t Count() const {
        return int32_t(FSamples.size());
    }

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

    const TLines& FLeft;
    const TLines& FRight;
    std::vector<TSlot> FSlots;
    size_t FMask = 0;
    std::vector<int32_t> FSamples;
};

} // namespace

namespace {

// True when the caller asked to stop; asked once every kLinesPerAsk lines.
bool AskToStop(TMatchProgress* progress, int32_t line) {
    constexpr int32_t kLinesPerAsk = 4096;
    if (!progress || line % kLinesPerAsk != 0)
        return false;
    progress->Preparing();
    return progress->Stopped();
}

} // namespace

TMatchIndex::TMatchIndex(const TLineList& left, const TLineList& right, TMatchProgress* progress,
                         const TCompareOptions& options)
    : FLeft(size_t(left.Count())), FRight(size_t(right.Count())) {
    if (!options.Any()) {
        Build(left, right, progress);
        return;
    }
    // The keys are made once here, so the interning below is the same as
    // without options; only the bytes it reads are the keys'. For large sides
    // the right keys are made on a thread of their own while the left are
    // made here (or here too when no thread is to be had).
    constexpr int32_t kLinesForThread = 1 << 16;
    std::optional<TKeyLines> rightKeys;
    std::exception_ptr trouble;
    std::thread worker;
    try {
        if (right.Count() < kLinesForThread)
            rightKeys.emplace(right, options);
        else
            worker = std::thread([&] {
                try {
                    rightKeys.emplace(right, options);
                } catch (...) {
                    trouble = std::current_exception();
                }
            });
    } catch (const std::system_error&) {
        rightKeys.emplace(right, options);
    }
    std::optional<TKeyLines> leftKeys;
    try {
        leftKeys.emplace(left, options);
    } catch (...) {
        if (worker.joinable())
            worker.join();
        throw;
    }
    if (worker.joinable())
        worker.join();
    if (trouble)
        std::rethrow_exception(trouble);
    if (AskToStop(progress, 0)) {
        FStopped = true;
        return;
    }
    Build(*leftKeys, *rightKeys, progress);
}

template <class TLines>
void TMatchIndex::Build(const TLines& left, const TLines& right, TMatchProgress* progress) {
    int32_t idCount;
    {
        TLineInterner<TLines> interner(left, right);
        // The table is far larger than the caches; hashing a few lines ahead
        // and prefetching their slots lets those misses overlap.
        constexpr int32_t kAhead = 8;
        uint64_t ahead[kAhead];
        const int32_t rightCount = right.Count();
        for (int32_t y = 0; y < std::min(kAhead, rightCount); ++y) {
            ahead[y] = HashBytes(right[y]);
            interner.Prefetch(ahead[y]);
        }
        for (int32_t y = 0; y < rightCount; ++y) {
            if (AskToStop(progress, y)) {
                FStopped = true;
                return;
            }
            const uint64_t hash = ahead[y % kAhead];
            if (y + kAhead < rightCount) {
                ahead[y % kAhead] = HashBytes(right[y + kAhead]);
                interner.Prefetch(ahead[y % kAhead]);
            }
            FRight[size_t(y)] = interner.Intern(y, hash);
        }
        // Most left lines of two versions of a file stand at the right line
        // the previous one matched, plus one; checking that line first avoids
        // the table for them. A wrong guess only costs the compare. While
        // guesses fail, the next lines are hashed ahead as on the right.
        struct TAhead {
            int32_t X;
            uint64_t Hash;
        };
        TAhead leftAhead[kAhead];
        for (TAhead& a : leftAhead)
            a.X = -1;
        int32_t aheadEnd = 0; // lines before it are hashed ahead already
        int64_t shift = 0;    // left line x is expected at right line x + shift
        for (int32_t x = 0; x < left.Count(); ++x) {
            if (AskToStop(progress, x)) {
                FStopped = true;
                return;
            }
            const int64_t guess = x + shift;
            if (guess >= 0 && guess < rightCount && left[x] == right[int32_t(guess)]) {
                FLeft[size_t(x)] = FRight[size_t(guess)];
                continue;
            }
            for (aheadEnd = std::max(aheadEnd, x + 1);
                 aheadEnd < x + kAhead && aheadEnd < left.Count(); ++aheadEnd) {
                leftAhead[aheadEnd % kAhead] = {aheadEnd, HashBytes(left[aheadEnd])};
                interner.Prefetch(leftAhead[aheadEnd % kAhead].Hash);
            }
            const TAhead& a = leftAhead[x % kAhead];
            const int32_t id = interner.Intern(~x, a.X == x ? a.Hash : HashBytes(left[x]));
            FLeft[size_t(x)] = id;
            if (interner.Sample(id) >= 0)
                shift = int64_t(interner.Sample(id)) - x;
        }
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
    FLeftPresent.assign(FLeft.size() / 64 + 1, 0);
    for (size_t x = 0; x < FLeft.size(); ++x)
        if (FRightFrom[size_t(FLeft[x])] != FRightFrom[size_t(FLeft[x]) + 1])
            FLeftPresent[x / 64] |= uint64_t(1) << (x % 64);
}

int32_t TMatchIndex::NextPresentOnLeft(int32_t from, int32_t last) const {
    if (from > last)
        return last + 1;
    size_t word = size_t(from) / 64;
    uint64_t bits = FLeftPresent[word] & (~uint64_t(0) << (size_t(from) % 64));
    while (bits == 0) {
        if (++word * 64 > size_t(last))
            return last + 1;
        bits = FLeftPresent[word];
    }
    const int32_t x = int32_t(word * 64 + size_t(std::countr_zero(bits)));
    return std::min(x, last + 1);
}

int32_t TMatchIndex::NextOnRight(int32_t id, int32_t from, int32_t last) const {
    const auto begin = FRightAt.begin() + FRightFrom[size_t(id)];
    const auto end = FRightAt.begin() + FRightFrom[size_t(id) + 1];
    const auto it = std::lower_bound(begin, end, from);
    return it != end && *it <= last ? *it : -1;
}
