#include "CompareTestSupport.h"
#include "MatchIndex.h"
#include "RunBound.h"

#include <algorithm>
#include <random>
#include <string>

class TestMatchRuns : public QObject {
    Q_OBJECT

private slots:
    void examples_data();
    void examples();
    void sameAsLiteralScan_data();
    void sameAsLiteralScan();
    void optionExamples_data();
    void optionExamples();
    void optionsSameAsLiteralScanOnKeys_data();
    void optionsSameAsLiteralScanOnKeys();
    void repeatedLinesAtScale();
    void interleavedCopies_data();
    void interleavedCopies();
    void scatteredBlankLines_data();
    void scatteredBlankLines();
    void reachIsLongestPrefixOnRight();
    void stopInFirstOuterStep();
    void stopWhileTheBoundIsBuilt();
    void stopAtAnyOuterStep();
    void progressFollowsEveryCall();
};

void TestMatchRuns::examples_data() {
    QTest::addColumn<TLines>("left");
    QTest::addColumn<TLines>("right");
    QTest::addColumn<TRuns>("runs"); // in the order found

    QTest::newRow("equal runs: first in scan order wins")
        << Chars("abcdef") << Chars("axcdyef") << TRuns{{2, 2, 2}, {0, 0, 1}, {4, 5, 2}};
    QTest::newRow("skip rule hides the longer run")
        << Chars("bcc") << Chars("babc") << TRuns{{0, 0, 1}, {1, 3, 1}};
    QTest::newRow("identical") << Chars("abcab") << Chars("abcab") << TRuns{{0, 0, 5}};
    QTest::newRow("identical one line") << Chars("a") << Chars("a") << TRuns{{0, 0, 1}};
    QTest::newRow("nothing in common") << Chars("abc") << Chars("xyz") << TRuns{};
    QTest::newRow("equal last lines after a difference")
        << Chars("abx") << Chars("acx") << TRuns{{0, 0, 1}, {2, 2, 1}};
    QTest::newRow("case and trailing blanks differ")
        << TLines{"Line", "x", "tail "} << TLines{"line", "x", "tail"} << TRuns{{1, 1, 1}};
    QTest::newRow("left empty") << TLines{} << Chars("ab") << TRuns{};
    QTest::newRow("right empty") << Chars("ab") << TLines{} << TRuns{};
    QTest::newRow("tab and blank are different lines")
        << TLines{"a\tb", "", " "} << TLines{"a        b", " ", ""} << TRuns{{1, 2, 1}};
}

void TestMatchRuns::examples() {
    QFETCH(TLines, left);
    QFETCH(TLines, right);
    QFETCH(TRuns, runs);
    std::vector<TNotDiffFrag> frags;
    QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, nullptr));
    QCOMPARE(ToRuns(frags), runs);
}

// The engine with the bound and the walk memory started never, at once and
// part way, against the literal scan: the same runs, the same calls, and
// outer steps only left out, never added.
static void CheckAgainstLiteral(const TLines& left, const TLines& right,
                                const TLiteralSearch& literal,
                                const TCountingProgress& literalProgress, int salt) {
    const TLineList leftLines = MakeLines(left), rightLines = MakeLines(right);
    const TMatchIndex index(leftLines, rightLines);
    for (const int64_t workBeforeBound : {int64_t(-1), int64_t(0), int64_t(salt % 9)}) {
        for (const int64_t workBeforeWalks : {int64_t(-1), int64_t(0), int64_t(salt % 5 * 3)}) {
            std::vector<TNotDiffFrag> frags;
            TCountingProgress progress;
            QVERIFY(MatchRuns(index, frags, &progress, workBeforeBound, workBeforeWalks));
            QCOMPARE(ToRuns(frags), literal.Runs);
            QCOMPARE(progress.Ranges, literalProgress.Ranges);
            auto step = literalProgress.Steps.begin();
            for (const int32_t x : progress.Steps) {
                step = std::find(step, literalProgress.Steps.end(), x);
                QVERIFY(step != literalProgress.Steps.end());
                ++step;
            }
        }
    }
}

// Random pairs over tiny alphabets, so lines repeat a lot and the skip rule,
// ties between equal runs and the early end of a scan all come into play.
void TestMatchRuns::sameAsLiteralScan_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("alphabet");   // letters both sides draw from
    QTest::addColumn<int>("ownLetters"); // letters of one side only, on each side
    QTest::addColumn<int>("pairs");
    QTest::newRow("short, 1 letter") << 6 << 1 << 0 << 300;
    QTest::newRow("short, 2 letters") << 10 << 2 << 0 << 1500;
    QTest::newRow("short, 3 letters") << 12 << 3 << 0 << 1500;
    QTest::newRow("short, 5 letters") << 12 << 5 << 0 << 1000;
    QTest::newRow("long, 2 letters") << 60 << 2 << 0 << 400;
    QTest::newRow("long, 4 letters") << 80 << 4 << 0 << 400;
    QTest::newRow("one common letter") << 30 << 1 << 2 << 1000;
    QTest::newRow("two common letters") << 40 << 2 << 2 << 600;
}

void TestMatchRuns::sameAsLiteralScan() {
    QFETCH(int, maxLength);
    QFETCH(int, alphabet);
    QFETCH(int, ownLetters);
    QFETCH(int, pairs);
    std::mt19937 random(uint32_t(maxLength * 31 + alphabet * 7 + ownLetters));
    const auto text = [&](char own, int owned) {
        std::string letters;
        const int length = int(random() % uint32_t(maxLength + 1));
        for (int i = 0; i < length; ++i) {
            const int letter = int(random() % uint32_t(alphabet + owned));
            letters += letter < alphabet ? char('a' + letter) : char(own + letter - alphabet);
        }
        return Chars(letters);
    };
    for (int pair = 0; pair < pairs; ++pair) {
        // A third of the left texts hold a letter the right never has.
        const TLines left = text('p', ownLetters + (pair % 3 == 0 ? 1 : 0));
        TLines right = text('x', ownLetters);
        if (pair % 7 == 0 && !left.empty()) { // near copies: long runs, few edits
            right = left;
            right[random() % right.size()].assign(1, 'z');
        }
        TCountingProgress literalProgress;
        TLiteralSearch literal(left, right, &literalProgress);
        QVERIFY(literal.Run());
        // The early-end bound is built after some work: never, at once, or in
        // the middle of a scan.
        CheckAgainstLiteral(left, right, literal, literalProgress, pair);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMatchRuns::optionExamples_data() {
    QTest::addColumn<TLines>("left");
    QTest::addColumn<TLines>("right");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<TRuns>("runs");
    const TLines left{"Line", "x", "tail "}, right{"line", "x", "tail"};
    QTest::newRow("all off") << left << right << false << false << TRuns{{1, 1, 1}};
    QTest::newRow("case") << left << right << true << false << TRuns{{0, 0, 2}};
    QTest::newRow("white space") << left << right << false << true << TRuns{{1, 1, 2}};
    QTest::newRow("both") << left << right << true << true << TRuns{{0, 0, 3}};
    QTest::newRow("a tab is a blank, not none")
        << TLines{"a\tb", "ab", "\t"} << TLines{"a b", "a b", ""} << false << true
        << TRuns{{0, 0, 1}, {2, 2, 1}};
}

void TestMatchRuns::optionExamples() {
    QFETCH(TLines, left);
    QFETCH(TLines, right);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, ignoreWhiteSpace);
    QFETCH(TRuns, runs);
    std::vector<TNotDiffFrag> frags;
    QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, nullptr,
                      TCompareOptions{ignoreCase, ignoreWhiteSpace}));
    QCOMPARE(ToRuns(frags), runs);
}

// Under an option the engine is the literal scan run on the lines' keys. The
// lines are drawn from variants of a few texts that differ by case, blanks
// and tabs, so each option joins some of them and not others.
void TestMatchRuns::optionsSameAsLiteralScanOnKeys_data() {
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("pairs");
    QTest::newRow("case, short") << true << false << 10 << 1500;
    QTest::newRow("case, long") << true << false << 50 << 300;
    QTest::newRow("white space, short") << false << true << 10 << 1500;
    QTest::newRow("white space, long") << false << true << 50 << 300;
    QTest::newRow("both") << true << true << 30 << 800;
}

void TestMatchRuns::optionsSameAsLiteralScanOnKeys() {
    QFETCH(bool, ignoreCase);
    QFETCH(bool, ignoreWhiteSpace);
    QFETCH(int, maxLength);
    QFETCH(int, pairs);
    const TCompareOptions options{ignoreCase, ignoreWhiteSpace};
    const TLines variants{"a",  "A", " a", "a ", "\ta", "a b", "a  b", "A\tb",
                          "ab", "b", "B ", "",   " ",   "\t",  "é",    "É"};
    std::mt19937 random(uint32_t(maxLength * 3 + ignoreCase * 2 + ignoreWhiteSpace));
    const auto text = [&] {
        TLines lines(random() % uint32_t(maxLength + 1));
        // Few texts per pair, so that lines repeat and the skip rule matters.
        const uint32_t used = 2 + random() % 6, first = random() % 10;
        for (std::string& line : lines)
            line = variants[(first + random() % used) % variants.size()];
        return lines;
    };
    for (int pair = 0; pair < pairs; ++pair) {
        const TLines left = text(), right = text();
        TLines leftKeys, rightKeys;
        for (const std::string& line : left)
            leftKeys.push_back(CompareKey(line, options));
        for (const std::string& line : right)
            rightKeys.push_back(CompareKey(line, options));
        TLiteralSearch literal(leftKeys, rightKeys, nullptr);
        QVERIFY(literal.Run());
        std::vector<TNotDiffFrag> frags;
        QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, nullptr, options));
        QCOMPARE(ToRuns(frags), literal.Runs);
        const TLineList leftLines = MakeLines(left), rightLines = MakeLines(right);
        const TMatchIndex index(leftLines, rightLines, nullptr, options);
        for (const int64_t work : {int64_t(0), int64_t(pair % 7)}) {
            frags.clear();
            QVERIFY(MatchRuns(index, frags, nullptr, work, work));
            QCOMPARE(ToRuns(frags), literal.Runs);
        }
    }
}

// Blocks of repeated short lines, as in source code, at a size where the
// early end of a scan cuts most of the work.
void TestMatchRuns::repeatedLinesAtScale() {
    std::mt19937 random(7);
    const TLines pool{"{", "}", "", "return 0;", "}", "", "x++;", "{"};
    TLines left, right;
    for (int i = 0; i < 3000; ++i)
        left.push_back(pool[random() % pool.size()]);
    right = left;
    for (int i = 0; i < 150; ++i)
        right[random() % right.size()] = pool[random() % pool.size()];
    right.erase(right.begin() + 100, right.begin() + 180);
    TLiteralSearch literal(left, right, nullptr);
    QVERIFY(literal.Run());
    const TLineList leftLines = MakeLines(left), rightLines = MakeLines(right);
    const TMatchIndex index(leftLines, rightLines);
    for (const int64_t workBeforeBound : {-1, 0, 5000}) {
        for (const int64_t workBeforeWalks : {-1, 0, 3000}) {
            std::vector<TNotDiffFrag> frags;
            QVERIFY(MatchRuns(index, frags, nullptr, workBeforeBound, workBeforeWalks));
            QCOMPARE(ToRuns(frags), literal.Runs);
        }
    }
}

// The right text holds the left lines twice: once with other lines between
// them, once plain. The skip rule then hides the long run behind a walk
// through the interleaved copy, call after call, which is where walks repeat.
void TestMatchRuns::interleavedCopies_data() {
    QTest::addColumn<int>("every");     // a group of lines between after every this many
    QTest::addColumn<int>("between");   // lines in a group, at most when gapsAtRandom
    QTest::addColumn<bool>("distinct"); // every line between is a line of its own
    QTest::addColumn<bool>("gapsAtRandom");
    QTest::addColumn<int>("copies");     // interleaved copies before the plain one
    QTest::addColumn<int>("edits");      // lines of the plain copy changed
    QTest::addColumn<int>("vocabulary"); // left lines drawn from so many; 0: all distinct
    QTest::addColumn<bool>("exchanged"); // the sides the other way round
    QTest::newRow("a line after each") << 1 << 1 << false << false << 1 << 0 << 0 << false;
    QTest::newRow("two lines after each") << 1 << 2 << false << false << 1 << 0 << 0 << false;
    QTest::newRow("a line after every second") << 2 << 1 << false << false << 1 << 0 << 0 << false;
    QTest::newRow("a line after every third") << 3 << 1 << false << false << 1 << 0 << 0 << false;
    QTest::newRow("distinct lines between") << 1 << 1 << true << false << 1 << 0 << 0 << false;
    QTest::newRow("gaps at random") << 1 << 2 << false << true << 1 << 0 << 0 << false;
    QTest::newRow("two interleaved copies") << 1 << 1 << false << false << 2 << 0 << 0 << false;
    QTest::newRow("plain copy edited") << 1 << 1 << false << false << 1 << 2 << 0 << false;
    QTest::newRow("repeating lines") << 1 << 1 << false << false << 1 << 0 << 4 << false;
    QTest::newRow("repeating lines, random gaps")
        << 1 << 2 << false << true << 1 << 1 << 3 << false;
    QTest::newRow("sides exchanged") << 1 << 1 << false << false << 1 << 0 << 0 << true;
}

static std::string Numbered(const char* prefix, int number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

void TestMatchRuns::interleavedCopies() {
    QFETCH(int, every);
    QFETCH(int, between);
    QFETCH(bool, distinct);
    QFETCH(bool, gapsAtRandom);
    QFETCH(int, copies);
    QFETCH(int, edits);
    QFETCH(int, vocabulary);
    QFETCH(bool, exchanged);
    std::mt19937 random(uint32_t(every * 131 + between * 17 + copies * 5 + edits + vocabulary));
    for (int n = 1; n <= 40; ++n) {
        for (int variant = 0; variant < 3; ++variant) {
            TLines lines;
            for (int i = 0; i < n; ++i)
                lines.push_back(vocabulary ? Numbered("w", int(random() % uint32_t(vocabulary)))
                                           : Numbered("line ", i));
            TLines left = lines, right;
            int made = 0;
            for (int copy = 0; copy < copies; ++copy) {
                for (int i = 0; i < n; ++i) {
                    right.push_back(lines[size_t(i)]);
                    if ((i + 1) % every != 0)
                        continue;
                    const int count =
                        gapsAtRandom ? int(random() % uint32_t(between + 1)) : between;
                    for (int k = 0; k < count; ++k)
                        right.push_back(distinct ? Numbered("y", made++) : "y");
                }
            }
            TLines plain = lines;
            for (int e = 0; e < edits; ++e)
                plain[random() % plain.size()] = "edited";
            right.insert(right.end(), plain.begin(), plain.end());
            if (exchanged)
                std::swap(left, right);
            TCountingProgress literalProgress;
            TLiteralSearch literal(left, right, &literalProgress);
            QVERIFY(literal.Run());
            CheckAgainstLiteral(left, right, literal, literalProgress, n + variant);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Distinct lines with an empty line after every so many, at other periods on
// the two sides: the runs end at the empty lines, and the long ones, where two
// empty lines meet, hide behind the skip rule, so each call of a long chain
// of parts after scans to its end. Some empty lines are moved, some lines
// edited, and a share of the lines repeat, so that the right positions at
// which the walks of those scans start differ from call to call.
void TestMatchRuns::scatteredBlankLines_data() {
    QTest::addColumn<int>("leftPeriod");
    QTest::addColumn<int>("rightPeriod");
    QTest::addColumn<int>("changes");    // empty lines moved and lines edited, per 100 lines
    QTest::addColumn<int>("vocabulary"); // lines drawn from so many; 0: all distinct
    QTest::newRow("7 against 11") << 7 << 11 << 0 << 0;
    QTest::newRow("3 against 5") << 3 << 5 << 0 << 0;
    QTest::newRow("2 against 3, changed") << 2 << 3 << 5 << 0;
    QTest::newRow("1 against 4, changed") << 1 << 4 << 3 << 0;
    QTest::newRow("5 against 5, changed") << 5 << 5 << 8 << 0;
    QTest::newRow("4 against 6, repeating") << 4 << 6 << 2 << 40;
    QTest::newRow("3 against 7, few lines") << 3 << 7 << 4 << 6;
}

void TestMatchRuns::scatteredBlankLines() {
    QFETCH(int, leftPeriod);
    QFETCH(int, rightPeriod);
    QFETCH(int, changes);
    QFETCH(int, vocabulary);
    std::mt19937 random(uint32_t(leftPeriod * 97 + rightPeriod * 13 + changes * 3 + vocabulary));
    for (int pair = 0; pair < 60; ++pair) {
        const int n = 20 + int(random() % 200);
        TLines lines;
        for (int i = 0; i < n; ++i)
            lines.push_back(vocabulary ? Numbered("w", int(random() % uint32_t(vocabulary)))
                                       : Numbered("line ", i));
        const auto withBlanks = [&](int period) {
            TLines text;
            for (int i = 0; i < n; ++i) {
                text.push_back(lines[size_t(i)]);
                if ((i + 1) % period == 0)
                    text.emplace_back();
            }
            for (int k = 0; k < changes * n / 100; ++k) {
                const size_t at = random() % text.size();
                if (random() % 2 == 0)
                    text[at] = text[at].empty() ? "edited" : "";
                else
                    std::swap(text[at], text[std::min(at + 1, text.size() - 1)]);
            }
            return text;
        };
        const TLines left = withBlanks(leftPeriod), right = withBlanks(rightPeriod);
        TCountingProgress literalProgress;
        TLiteralSearch literal(left, right, &literalProgress);
        QVERIFY(literal.Run());
        CheckAgainstLiteral(left, right, literal, literalProgress, pair);
        if (QTest::currentTestFailed())
            return;
    }
}

// Reach(x) is the longest prefix of left[x..] found anywhere on the right;
// LastAbove finds the last x of a range whose Reach exceeds a length.
void TestMatchRuns::reachIsLongestPrefixOnRight() {
    std::mt19937 random(17);
    for (int pair = 0; pair < 500; ++pair) {
        const int alphabet = 1 + pair % 4;
        std::vector<int32_t> left(random() % 30), right(random() % 30);
        for (int32_t& id : left)
            id = int32_t(random() % uint32_t(alphabet + 1)); // the last id is left-only
        for (int32_t& id : right)
            id = int32_t(random() % uint32_t(alphabet));
        const TRunBound bound(left, right, alphabet + 1);
        std::vector<int32_t> reach(left.size());
        for (size_t x = 0; x < left.size(); ++x) {
            for (size_t y = 0; y < right.size(); ++y) {
                int32_t k = 0;
                while (x + k < left.size() && y + k < right.size() && left[x + k] == right[y + k])
                    ++k;
                reach[x] = std::max(reach[x], k);
            }
            QCOMPARE(bound.Reach(int32_t(x)), reach[x]);
        }
        for (int query = 0; query < 20 && !left.empty(); ++query) {
            const int32_t first = int32_t(random() % left.size());
            const int32_t last = first + int32_t(random() % (left.size() - first));
            const int32_t length = int32_t(random() % 5);
            int32_t expected = -1;
            for (int32_t x = first; x <= last; ++x)
                if (reach[size_t(x)] > length)
                    expected = x;
            QCOMPARE(bound.LastAbove(first, last, length), expected);
        }
    }
}

// The early-end bound is built in one go over both sides; a Stop pressed
// meanwhile ends the search there, before another outer step, and a bound
// left unfinished says so.
void TestMatchRuns::stopWhileTheBoundIsBuilt() {
    struct TStopWhilePreparing final : TMatchProgress {
        int Steps = 0;
        bool Asked = false;
        void SetRange(int32_t, int32_t) override {}
        void Step(int32_t) override { ++Steps; }
        void Preparing() override { Asked = Steps > 0; }
        bool Stopped() const override { return Asked; }
    };
    std::vector<std::string> left, right;
    for (int i = 0; i < 20000; ++i) {
        left.push_back(std::to_string(i % 7000) + "l");
        right.push_back(std::to_string(i % 9000) + "r");
    }
    left[19999] = right[5] = "both";
    const TLineList leftLines = MakeLines(left), rightLines = MakeLines(right);
    const TMatchIndex index(leftLines, rightLines);
    TStopWhilePreparing progress;
    std::vector<TNotDiffFrag> frags;
    QVERIFY(!MatchRuns(index, frags, &progress, 0, -1));
    QVERIFY(progress.Asked);
    QCOMPARE(progress.Steps, 1);

    int asked = 0;
    const TRunBound stopped(index.LeftIds(), index.RightIds(), index.IdCount(),
                            [&asked] { return ++asked < 3; });
    QVERIFY(stopped.Stopped());
    QCOMPARE(asked, 3);
    const TRunBound whole(index.LeftIds(), index.RightIds(), index.IdCount(), [] { return true; });
    QVERIFY(!whole.Stopped());
    QCOMPARE(whole.Reach(19999), 1);
}

void TestMatchRuns::stopInFirstOuterStep() {
    TCountingProgress progress(1);
    std::vector<TNotDiffFrag> frags;
    QVERIFY(!MatchRuns(MakeLines(Chars("abcdef")), MakeLines(Chars("axcdyef")), frags, &progress));
    QVERIFY(frags.empty());
    QCOMPARE(progress.Steps, std::vector<int32_t>{0});
    QCOMPARE(progress.Ranges.size(), size_t(1));
    QCOMPARE(progress.Ranges[0], std::make_pair(0, 5));
}

// Stop seen at any outer step of any call, also after runs were recorded:
// the search returns false at once, without another step.
void TestMatchRuns::stopAtAnyOuterStep() {
    const TLines left = Chars("abcdef"), right = Chars("axcdyef");
    TCountingProgress all;
    std::vector<TNotDiffFrag> frags;
    QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, &all));
    for (int stopAt = 1; stopAt <= int(all.Steps.size()); ++stopAt) {
        TCountingProgress progress(stopAt);
        frags.clear();
        QVERIFY(!MatchRuns(MakeLines(left), MakeLines(right), frags, &progress));
        QCOMPARE(int(progress.Steps.size()), stopAt);
    }
}

// Each call announces its left range before its first outer step, in the
// order of the calls; the steps of a call lie inside its range.
void TestMatchRuns::progressFollowsEveryCall() {
    const TLines left = Chars("abcdef"), right = Chars("axcdyef");
    TCountingProgress literalProgress;
    TLiteralSearch literal(left, right, &literalProgress);
    QVERIFY(literal.Run());
    TCountingProgress progress;
    std::vector<TNotDiffFrag> frags;
    QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, &progress));
    QCOMPARE(progress.Ranges, literalProgress.Ranges);
    for (int32_t x : progress.Steps)
        QVERIFY(x >= 0 && x <= 5);
    QCOMPARE(progress.Steps.front(), 0);
}

QTEST_APPLESS_MAIN(TestMatchRuns)
#include "tst_matchruns.moc"
