/*
 * Carries data between the engine's types and the plain vectors the tests are written in. Tests
 * build line lists from strings, run the engine, and turn its fragments and sync lists back into
 * values that QCOMPARE can check. The Qt declarations at the end let those values stand in test
 * tables and be printed when a check fails.
 */
#pragma once

// Plain, slow restatements of the comparison steps, written the way they are
// described, to check the engine against.

#include "Comparison.h"
#include "LiteralModels.h"

#include <QMetaType>
#include <QTest>
#include <string>
#include <vector>

// The last line gets its "\n" too, and an empty list gives an empty text.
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

// Keeps the order of the fragments, so expected runs must be listed in that order.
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

// Gives places in the list, not rows; the two part ways once a filler row lies above a line.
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
    // A negative stopAtStep, the default, never stops; 3 makes Stopped true during the third Step.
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

// QFETCH as an expression.
template <typename T> T Fetched(const char* name) {
    // T must be the type the column was added with, since the data comes back as an untyped
    // pointer.
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

// Test table columns need these declarations. TRows is the same type as std::vector<int32_t>, so
// it is covered here as well.
Q_DECLARE_METATYPE(TLines)
Q_DECLARE_METATYPE(TRuns)
Q_DECLARE_METATYPE(std::vector<int32_t>)

namespace QTest {
// QCOMPARE prints through toString and releases the text with delete[], so it has to come from
// qstrdup.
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
    // Percent encoding makes blanks and tabs visible: "a\tb" prints as [a%09b].
    return qstrdup(text.constData());
}
} // namespace QTest
