#pragma once

// Plain, slow restatements of the comparison steps, written the way they are
// described, to check the engine against.

#include "Comparison.h"

#include <QMetaType>
#include <QTest>
#include <string>
#include <vector>

using TLines = std::vector<std::string>;

inline TLineList MakeLines(const TLines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return SplitLines(text);
}

inline TLines ToLines(const TLineList& list) {
    TLines lines;
    for (int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

// Lines written as one character each: "abca" is a, b, c, a.
inline TLines Chars(const std::string& letters) {
    TLines lines;
    for (char c : letters)
        lines.emplace_back(1, c);
    return lines;
}

struct TRun {
    int32_t LeftStart, RightStart, Count;
    bool operator==(const TRun&) const = default;
};
using TRuns = std::vector<TRun>;

inline TRuns ToRuns(const std::vector<TNotDiffFrag>& frags) {
    TRuns runs;
    for (const TNotDiffFrag& f : frags)
        runs.push_back({f.LeftStart, f.RightStart, f.Count});
    return runs;
}

inline std::vector<int32_t> Rows(const std::vector<TSyncLine>& list) {
    std::vector<int32_t> rows;
    for (const TSyncLine& s : list)
        rows.push_back(s.Row);
    return rows;
}

inline std::vector<int32_t> DifferingIndexes(const std::vector<TSyncLine>& list) {
    std::vector<int32_t> indexes;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Differs)
            indexes.push_back(int32_t(i));
    return indexes;
}

// Counts the calls and says Stopped from the given Step call on.
class TCountingProgress : public TMatchProgress {
public:
    explicit TCountingProgress(int stopAtStep = -1) : FStopAt(stopAtStep) {}
    void SetRange(int32_t first, int32_t last) override { Ranges.push_back({first, last}); }
    void Step(int32_t x) override {
        Steps.push_back(x);
        if (FStopAt >= 0 && int(Steps.size()) >= FStopAt)
            FStopped = true;
    }
    bool Stopped() const override { return FStopped; }

    std::vector<std::pair<int32_t, int32_t>> Ranges;
    std::vector<int32_t> Steps;

private:
    int FStopAt;
    bool FStopped = false;
};

// The search exactly as stated: recursion, skip rule, line-by-line compares.
class TLiteralSearch {
public:
    TLiteralSearch(const TLines& left, const TLines& right, TMatchProgress* progress)
        : FLeft(left), FRight(right), FProgress(progress) {}

    bool Run() { return Match(0, int32_t(FLeft.size()) - 1, 0, int32_t(FRight.size()) - 1); }
    TRuns Runs;

private:
    bool Stopped() const { return FProgress && FProgress->Stopped(); }
    bool Match(int32_t lf, int32_t ll, int32_t rf, int32_t rl) {
        if (FProgress)
            FProgress->SetRange(lf, ll);
        int32_t best = 0, bestLeft = 0, bestRight = 0;
        int32_t x = lf;
        while (x <= ll) {
            if (FProgress)
                FProgress->Step(x);
            if (Stopped())
                return false;
            int32_t y = rf;
            while (y <= rl) {
                int32_t j = 0;
                while (y + j <= rl && x + j <= ll && FLeft[size_t(x + j)] == FRight[size_t(y + j)])
                    ++j;
                if (j > best) {
                    best = j;
                    bestLeft = x;
                    bestRight = y;
                }
                if (j > 0)
                    x += j;
                else
                    ++y;
            }
            ++x;
        }
        if (best == 0)
            return !Stopped();
        Runs.push_back({bestLeft, bestRight, best});
        if (Stopped())
            return false;
        if (bestLeft > lf && bestRight > rf)
            Match(lf, bestLeft - 1, rf, bestRight - 1);
        if (Stopped())
            return false;
        if (bestLeft + best <= ll && bestRight + best <= rl)
            Match(bestLeft + best, ll, bestRight + best, rl);
        return !Stopped();
    }

    const TLines& FLeft;
    const TLines& FRight;
    TMatchProgress* FProgress;
};

// QFETCH as an expression.
template <typename T> T Fetched(const char* name) {
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

Q_DECLARE_METATYPE(TLines)
Q_DECLARE_METATYPE(TRuns)
Q_DECLARE_METATYPE(std::vector<int32_t>)

namespace QTest {
template <> inline char* toString(const TRuns& runs) {
    QByteArray text;
    for (const TRun& r : runs)
        text += "(" + QByteArray::number(r.LeftStart) + "," + QByteArray::number(r.RightStart) +
                "," + QByteArray::number(r.Count) + ") ";
    return qstrdup(text.constData());
}
template <> inline char* toString(const std::vector<int32_t>& values) {
    QByteArray text;
    for (int32_t v : values)
        text += QByteArray::number(v) + " ";
    return qstrdup(text.constData());
}
template <> inline char* toString(const TLines& lines) {
    QByteArray text;
    for (const std::string& line : lines)
        text += "[" + QByteArray::fromStdString(line).toPercentEncoding() + "] ";
    return qstrdup(text.constData());
}
} // namespace QTest
