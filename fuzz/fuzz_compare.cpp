// The run search, the alignment, synchronising and navigation on two fuzzed
// texts over a small alphabet, each checked against the literal models the
// tests hold. Under compare options the lines are variants of the letters by
// case and blanks, and the literal scan runs on their keys.

#include "Comparison.h"
#include "FuzzInput.h"
#include "LiteralModels.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kMaxLines = 48; // the literal scan is cubic

// Each line gets its own newline, the last one too, and no line made here contains one, so the
// text has exactly one terminator per line. No lines give an empty text.
TLineList ToList(const TLines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return SplitLines(text);
}

TLines ToStrings(const TLineList& list) {
    TLines lines;
    for (int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

// Giving both ends makes lists of different lengths unequal, instead of reading past the shorter
// one.
bool SameSync(const std::vector<TSyncLine>& a, const std::vector<TSyncLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto& x, auto& y) { return x.Row == y.Row && x.Differs == y.Differs; });
}

// A line differs unless some run covers it.
std::vector<TSyncLine> LiteralMarks(size_t count, const TRuns& runs, bool left) {
    std::vector<TSyncLine> list;
    for (size_t i = 0; i < count; ++i)
        list.push_back({int32_t(i), true});
    for (const TRun& r : runs)
        for (int32_t k = 0; k < r.Count; ++k)
            list[size_t((left ? r.LeftStart : r.RightStart) + k)].Differs = false;
    return list;
}

// Forms of a letter that the options join in different ways.
std::string Variant(char letter, int form) {
    // The letter must be lower case for the sum to give its capital: 'b' - 'a' + 'A' is 'B'.
    const std::string l(1, letter), u(1, char(letter - 'a' + 'A'));
    switch (form) {
    case 1:
        return u;
    case 2:
        return " " + l;
    case 3:
        return l + " ";
    case 4:
        return "\t" + u + "\t";
    case 5:
        return l + "  " + l;
    case 6:
        return l + "\t " + u;
    default:
        return l;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    // One byte: the alphabet as it always was, and above it the options.
    const uint8_t first = input.Byte();
    // The remainder by 6 picks 1 to 6 letters, few enough that lines repeat often, and the
    // quotient holds the option bits. A first byte of 20 gives 3 letters and both options on;
    // below 6, both are off.
    const int alphabet = 1 + first % 6;
    const TCompareOptions options{(first / 6 & 1) != 0, (first / 12 & 1) != 0};
    TLines sides[2], keys[2];
    for (int side = 0; side < 2; ++side) {
        // One byte makes one line. The text ends early at a 0xFF byte, so the sides can differ in
        // length or be empty, and the right side reads on from where the left one stopped.
        const std::string kLetters = input.Text(kMaxLines);
        for (char c : kLetters) {
            const char letter = char('a' + uint8_t(c) % alphabet);
            // The quotient picks the form, so letter and form vary apart. With 3 letters, byte 100
            // gives 'b' (100 % 3 = 1) in form 5 (33 % 7), the letter twice with two blanks
            // between.
            sides[side].push_back(options.Any() ? Variant(letter, uint8_t(c) / alphabet % 7)
                                                : std::string(1, letter));
            // The literal scan knows nothing of options, so it gets keys, which are equal where
            // the options make the lines equal.
            keys[side].push_back(CompareKey(sides[side].back(), options));
        }
    }

    TComparisonState s;
    s.FLeftLines = ToList(sides[0]);
    s.FRightLines = ToList(sides[1]);
    if (!MatchRuns(s.FLeftLines, s.FRightLines, s.FFrags, nullptr, options))
        FuzzFail("the search stopped without being asked");
    TLiteralSearch literal(keys[0], keys[1], nullptr);
    literal.Run();
    TRuns runs;
    for (const TNotDiffFrag& f : s.FFrags)
        runs.push_back({f.LeftStart, f.RightStart, f.Count});
    if (runs != literal.Runs)
        FuzzFail("runs differ from the literal scan");

    TLiteralSides model;
    model.Lines[0] = sides[0];
    model.Lines[1] = sides[1];
    model.Sync[0] = LiteralMarks(sides[0].size(), literal.Runs, true);
    model.Sync[1] = LiteralMarks(sides[1].size(), literal.Runs, false);
    // The literal alignment gets a copy, so FinishComparison finds the runs in s just as the
    // search left them.
    std::vector<TNotDiffFrag> frags = s.FFrags;
    const TAlignPlan expectedPlan = LiteralAlign(frags, model.Sync[0], model.Sync[1]);
    const TAlignPlan plan = FinishComparison(s);
    if (plan.LeftFillers != expectedPlan.LeftFillers ||
        plan.RightFillers != expectedPlan.RightFillers)
        FuzzFail("filler rows differ from the literal alignment");
    if (!SameSync(s.FLeftSync, model.Sync[0]) || !SameSync(s.FRightSync, model.Sync[1]))
        FuzzFail("rows or marks differ from the literal alignment");

    // The search and the alignment were called directly here, so the flag is set by hand before
    // synchronising.
    s.FCompared = true;
    // No side has more rows than this: 5 and 3 lines with 0 and 2 fillers give 7. The ranges below
    // go 2 beyond it and, for first and last, 2 below zero, so rows outside the text are tried
    // too, as is a first after last.
    const int32_t rows = int32_t(std::max(sides[0].size(), sides[1].size()) +
                                 std::max(plan.LeftFillers.size(), plan.RightFillers.size()));
    // Each step works on what the one before left in both s and the model, and both are compared
    // after each, so a failure shows at the first step that parts them.
    for (int op = 0; op < 4 && !input.Empty(); ++op) {
        const bool fromLeft = input.Bool();
        const int32_t first = input.Int(-2, rows + 2);
        const int32_t last = input.Int(-2, rows + 2);
        const int32_t destRows = input.Int(0, rows + 2);
        const TRows copied = SynchronizeRows(s, fromLeft, first, last, destRows);
        const TRows expected = LiteralSynchronize(model, fromLeft, first, last, destRows);
        if (copied != expected)
            FuzzFail("synchronised rows differ from the literal model");
        if (ToStrings(s.FLeftLines) != model.Lines[0] ||
            ToStrings(s.FRightLines) != model.Lines[1] || !SameSync(s.FLeftSync, model.Sync[0]) ||
            !SameSync(s.FRightSync, model.Sync[1]))
            FuzzFail("sides differ from the literal model after synchronising");
    }

    // These refer to the lists inside s, so navigation is checked on the sides as synchronising
    // left them.
    const std::vector<TSyncLine>&l = s.FLeftSync, &r = s.FRightSync;
    // Goes one row beyond the last, so that a start past the end is checked as well.
    for (int32_t top = 0; top <= LiteralLastRow(l, r) + 1; ++top) {
        if (NextDiffTarget(l, r, top, top) != LiteralNextDifference(l, r, top))
            FuzzFail("Next difference differs from the literal walk");
        if (PrevDiffTarget(l, r, top, top) != LiteralPrevDifference(l, r, top))
            FuzzFail("Previous difference differs from the literal walk");
    }
    return 0;
}
