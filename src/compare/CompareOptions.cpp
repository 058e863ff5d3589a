#include "CompareOptions.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Branch-free, so the loops over a line vectorise.
char FoldAscii(char c) {
    return char(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
}

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
constexpr uint64_t kEvery = 0x0101010101010101ull;

uint64_t Load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// High bit of every byte of word that equals `byte`, exactly (no borrow
// crosses a byte).
uint64_t BytesEqual(uint64_t word, unsigned char byte) {
    const uint64_t x = word ^ (kEvery * byte);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// High bit of every byte of word in A..Z.
uint64_t BytesUpper(uint64_t word) {
    const uint64_t low = word & kLow7;
    return (low + kEvery * (128 - 'A')) & ~(low + kEvery * (128 - 'Z' - 1)) & ~word & kHigh;
}

// Lines are read eight bytes at a time, the last eight overlapping the ones
// before: most lines need no key, and this look is all they cost.
bool HasUpper(std::string_view line) {
    const char* p = line.data();
    const size_t n = line.size();
    if (n < 8) {
        bool any = false;
        for (size_t i = 0; i < n; ++i)
            any |= static_cast<unsigned char>(p[i] - 'A') < 26;
        return any;
    }
    uint64_t found = BytesUpper(Load8(p + n - 8));
    for (size_t i = 0; i + 8 < n; i += 8)
        found |= BytesUpper(Load8(p + i));
    return found != 0;
}

// A tab, two blanks in a row, or a blank at either end.
bool HasLooseBlanks(std::string_view line) {
    const char* p = line.data();
    const size_t n = line.size();
    if (n == 0)
        return false;
    if (IsBlank(p[0]) || IsBlank(p[n - 1]))
        return true;
    if (n < 9) {
        bool any = false;
        for (size_t i = 0; i + 1 < n; ++i)
            any |= p[i] == '\t' || (p[i] == ' ' && p[i + 1] == ' ');
        return any;
    }
    const auto loose = [p](size_t i) {
        const uint64_t word = Load8(p + i);
        return BytesEqual(word, '\t') | (BytesEqual(word, ' ') & BytesEqual(Load8(p + i + 1), ' '));
    };
    uint64_t found = loose(n - 9);
    for (size_t i = 0; i + 9 < n; i += 8)
        found |= loose(i);
    return found != 0;
}

} // namespace

bool KeyIsLine(std::string_view line, const TCompareOptions& options) {
    return !(options.IgnoreCase && HasUpper(line)) &&
           !(options.IgnoreWhiteSpace && HasLooseBlanks(line));
}

size_t WriteCompareKey(std::string_view line, const TCompareOptions& options, char* out) {
    const size_t n = line.size();
    if (!options.IgnoreWhiteSpace) {
        if (options.IgnoreCase)
            for (size_t i = 0; i < n; ++i)
                out[i] = FoldAscii(line[i]);
        else
            line.copy(out, n);
        return n;
    }
    size_t i = 0, length = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    bool blankPending = false;
    for (; i < n; ++i) {
        const char c = line[i];
        if (IsBlank(c)) {
            blankPending = true;
            continue;
        }
        if (blankPending) {
            out[length++] = ' ';
            blankPending = false;
        }
        out[length++] = options.IgnoreCase ? FoldAscii(c) : c;
    }
    return length;
}

void AppendCompareKey(std::string_view line, const TCompareOptions& options, std::string& out) {
    const size_t at = out.size();
    out.resize(at + line.size());
    out.resize(at + WriteCompareKey(line, options, out.data() + at));
}

std::string CompareKey(std::string_view line, const TCompareOptions& options) {
    std::string key;
    AppendCompareKey(line, options, key);
    return key;
}
