// The run search, the alignment, synchronising and navigation on two fuzzed
// texts over a small alphabet, each checked against the literal models the
// tests hold.

#include "Comparison.h"
#include "FuzzInput.h"
#include "LiteralModels.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kMaxLines = 48; // the literal scan is cubic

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const int alphabet = input.Int(1, 6);
    TLines sides[2];
    for (TLines& side : sides) {
        const std::string kLetters = input.Text(kMaxLines);
        for (char c : kLetters)
            side.emplace_back(1, char('a' + uint8_t(c) % alphabet));
    }

    TComparisonState s;
    s.FLeftLines = ToList(sides[0]);
    s.FRightLines = ToList(sides[1]);
    if (!MatchRuns(s.FLeftLines, s.FRightLines, s.FFrags, nullptr))
        FuzzFail("the search stopped without being asked");
    TLiteralSearch literal(sides[0], sides[1], nullptr);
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
    std::vector<TNotDiffFrag> frags = s.FFrags;
    const TAlignPlan expectedPlan = LiteralAlign(frags, model.Sync[0], model.Sync[1]);
    const TAlignPlan plan = FinishComparison(s);
    if (plan.LeftFillers != expectedPlan.LeftFillers ||
        plan.RightFillers != expectedPlan.RightFillers)
        FuzzFail("filler rows differ from the literal alignment");
    if (!SameSync(s.FLeftSync, model.Sync[0]) || !SameSync(s.FRightSync, model.Sync[1]))
        FuzzFail("rows or marks differ from the literal alignment");

    s.FCompared = true;
    const int32_t rows = int32_t(std::max(sides[0].size(), sides[1].size()) +
                                 std::max(plan.LeftFillers.size(), plan.RightFillers.size()));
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

    const std::vector<TSyncLine>&l = s.FLeftSync, &r = s.FRightSync;
    for (int32_t top = 0; top <= LiteralLastRow(l, r) + 1; ++top) {
        if (NextDiffTarget(l, r, top, top) != LiteralNextDifference(l, r, top))
            FuzzFail("Next difference differs from the literal walk");
        if (PrevDiffTarget(l, r, top, top) != LiteralPrevDifference(l, r, top))
            FuzzFail("Previous difference differs from the literal walk");
    }
    return 0;
}
