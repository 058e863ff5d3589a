// The character diff of two fuzzed lines: ranges inside the lines, ascending
// and apart, on whole UTF-8 sequences; what stays unmarked on the two sides
// is the same text under the options; equal lines give no ranges.

#include "CharDiff.h"
#include "FuzzInput.h"

#include <string>

namespace {

// The places where a character starts: after each complete UTF-8 sequence
// and after each byte that starts none (the pieces below hold no overlong
// or surrogate forms, so lead and continuation bytes say it all).
std::vector<bool> CharacterStarts(std::string_view text) {
    std::vector<bool> starts(text.size() + 1, false);
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        starts[i] = true;
        const unsigned char b = byte(i);
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
        if (b >= 0x80 && b < 0xC2)
            length = 1;
        for (size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80)
                length = 1;
        i += length;
    }
    starts[text.size()] = true;
    return starts;
}

void CheckRanges(std::string_view text, const std::vector<TCharRange>& ranges) {
    const std::vector<bool> starts = CharacterStarts(text);
    const auto StartsSequence = [&](std::string_view, int32_t at) {
        return bool(starts[size_t(at)]);
    };
    int32_t previous = -1;
    for (const TCharRange& r : ranges) {
        if (r.Begin <= previous || r.End <= r.Begin || r.End > int32_t(text.size()))
            FuzzFail("ranges out of order or outside the line");
        if (!StartsSequence(text, r.Begin) || !StartsSequence(text, r.End))
            FuzzFail("a range splits a UTF-8 sequence");
        previous = r.End;
    }
}

std::string Unmarked(std::string_view text, const std::vector<TCharRange>& ranges) {
    std::string out;
    int32_t at = 0;
    for (const TCharRange& r : ranges) {
        out.append(text.substr(size_t(at), size_t(r.Begin - at)));
        at = r.End;
    }
    out.append(text.substr(size_t(at)));
    return out;
}

// Mostly valid UTF-8 with blanks, capitals and now and then a stray byte.
std::string Line(TFuzzInput& input) {
    static const char* const kPieces[] = {"a",    "b",   "A",        " ",
                                          "\t",   "  ",  "\xC3\xA9", "\xE2\x82\xAC",
                                          "_",    "1",   "(",        "\xF0\x9F\x98\x80",
                                          "\xC3", "\x80"};
    std::string line;
    const int count = input.Int(0, 40);
    for (int i = 0; i < count && !input.Empty(); ++i)
        line += kPieces[input.Byte() % (sizeof kPieces / sizeof kPieces[0])];
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const uint8_t flags = input.Byte();
    const TCompareOptions options{(flags & 1) != 0, (flags & 2) != 0};
    TCharDiffLimits limits;
    limits.MaxCost = 1 + (flags >> 2) % 64;
    const std::string left = Line(input), right = Line(input);
    const TCharDiff diff = ComputeCharDiff(left, right, limits, options);
    const bool same = CompareKey(left, options) == CompareKey(right, options);
    if (same != (diff.Kind == TCharDiffKind::SameText))
        FuzzFail("same text said of lines with other keys, or not said of equal keys");
    if (diff.Kind != TCharDiffKind::Changes) {
        if (!diff.Left.empty() || !diff.Right.empty())
            FuzzFail("ranges without changes");
        return 0;
    }
    if (diff.Left.empty() && diff.Right.empty())
        FuzzFail("changes without a range");
    CheckRanges(left, diff.Left);
    CheckRanges(right, diff.Right);
    if (CompareKey(Unmarked(left, diff.Left), options) !=
        CompareKey(Unmarked(right, diff.Right), options))
        FuzzFail("the unmarked parts differ");
    return 0;
}
