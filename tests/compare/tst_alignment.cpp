/*
 * Checks the steps that follow the search for common runs: giving lines their rows, finding a row,
 * moving between differing blocks and copying rows across. Compared takes two texts through the
 * search and FinishComparison, and the tests then examine or change the resulting state.
 * Hand-worked tables pin down single cases, while random texts are run against the slow models of
 * LiteralModels.h. The random generators have fixed seeds, so a failure comes back on the next
 * run.
 */
#include "CompareTestSupport.h"

#include <algorithm>
#include <random>

namespace {

// The reverse of ToRuns, so that tables can hold runs, which QCOMPARE can compare and print.
std::vector<TNotDiffFrag> ToFrags(const TRuns& runs) {
    std::vector<TNotDiffFrag> frags;
    for (const TRun& r : runs)
        frags.push_back({r.LeftStart, r.RightStart, r.Count});
    return frags;
}

// Builds the state a finished comparison leaves. The filler rows come back only through plan, and
// a test needs them to work out DestRows.
TComparisonState Compared(const TLines& left, const TLines& right, TAlignPlan* plan = nullptr,
                          const TCompareOptions& options = {}) {
    TComparisonState s;
    s.FLeftLines = MakeLines(left);
    s.FRightLines = MakeLines(right);
    // No progress object is passed, so nothing asks the search to stop and false is a failure.
    // QVERIFY cannot be used here, because it returns without a value.
    if (!MatchRuns(s.FLeftLines, s.FRightLines, s.FFrags, nullptr, options))
        qFatal("search stopped");
    const TAlignPlan made = FinishComparison(s);
    if (plan)
        *plan = made;
    // SynchronizeRows copies nothing while this is false.
    s.FCompared = true;
    return s;
}

// The numbers in differing are places in rows, not rows themselves: rows {0, 3} with differing {0}
// marks the line on row 0.
std::vector<TSyncLine> SyncList(const TRows& rows, const TRows& differing) {
    std::vector<TSyncLine> list;
    for (size_t i = 0; i < rows.size(); ++i)
        list.push_back({rows[i], std::count(differing.begin(), differing.end(), int32_t(i)) > 0});
    return list;
}

bool SameSync(const std::vector<TSyncLine>& a, const std::vector<TSyncLine>& b) {
    // Given both ends of both lists, std::equal also fails on different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto& x, auto& y) { return x.Row == y.Row && x.Differs == y.Differs; });
}

// Rows of the pane a synchronise copies into: its lines and filler rows.
int32_t DestRows(const TComparisonState& s, const TAlignPlan& plan, bool fromLeft) {
    // Copying from the left fills the right pane, so the right side is counted. In the worked
    // example the left pane has 6 lines and 1 filler, which makes 7.
    return fromLeft ? s.FRightLines.Count() + int32_t(plan.RightFillers.size())
                    : s.FLeftLines.Count() + int32_t(plan.LeftFillers.size());
}

// The rows Next visits from the top row, and Previous from below the last
// row, pressed until nothing happens; both panes on one row.
TRows NextWalk(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right) {
    TRows rows;
    // The row found becomes the next starting row, and -1 ends the walk. Starting on row 0 means
    // that a block beginning there is not listed.
    for (int32_t top = 0; (top = NextDiffTarget(left, right, top, top)) >= 0;)
        rows.push_back(top);
    return rows;
}
TRows PreviousWalk(const std::vector<TSyncLine>& left, const std::vector<TSyncLine>& right) {
    TRows rows;
    // Starts one row below the last so that a block on the last row is found too. Unlike NextWalk,
    // this also lists a block beginning on row 0.
    for (int32_t top = LiteralLastRow(left, right) + 1;
         (top = PrevDiffTarget(left, right, top, top)) >= 0;)
        rows.push_back(top);
    return rows;
}

// The text has 1 to maxLength letters. A small alphabet makes repeated lines likely, which gives
// the search several candidates for a run. The remainder of the raw mt19937 output is used because
// the standard fixes that sequence, whereas the results of its distributions may differ between
// libraries.
std::string RandomText(std::mt19937& random, int maxLength, int alphabet) {
    std::string letters;
    const int length = 1 + int(random() % uint32_t(maxLength));
    for (int i = 0; i < length; ++i)
        letters += char('a' + random() % uint32_t(alphabet));
    return letters;
}

TComparisonState RandomCompared(std::mt19937& random, int maxLength, int alphabet,
                                TAlignPlan& plan) {
    // Drawn in a statement of its own: with both draws as arguments of one call their order would
    // be unspecified, and the same seed could give other pairs.
    const TLines left = Chars(RandomText(random, maxLength, alphabet));
    return Compared(left, Chars(RandomText(random, maxLength, alphabet)), &plan);
}

} // namespace

// A slot ending in _data fills the table for the slot named without the ending, which then runs
// once for each row of it.
class TestAlignment : public QObject {
    Q_OBJECT

private slots:
    void workedExample();
    void align_data();
    void align();
    void alignSameAsRowByRow();
    void findSyncRowExact();
    void findSyncRowNamesOrderedPlace();
    void navigation_data();
    void navigation();
    void navigationWalk_data();
    void navigationWalk();
    void navigationSameAsLiteralWalk();
    void synchronize_data();
    void synchronize();
    void synchronizeTwiceCopiesNothing();
    void synchronizeSameAsRowByRow();
    void marksNavigationAndSynchronizeFollowTheKey_data();
    void marksNavigationAndSynchronizeFollowTheKey();
};

// The common runs are a, cd and ef. The y on right row 4 has no partner, so the left pane gets a
// filler there, and e and f move from rows 4 and 5 to 5 and 6.
void TestAlignment::workedExample() {
    TAlignPlan plan;
    const TComparisonState s = Compared(Chars("abcdef"), Chars("axcdyef"), &plan);
    QCOMPARE(ToRuns(s.FFrags), (TRuns{{0, 0, 1}, {2, 2, 2}, {4, 5, 2}}));
    QCOMPARE(Rows(s.FLeftSync), (TRows{0, 1, 2, 3, 5, 6}));
    QCOMPARE(Rows(s.FRightSync), (TRows{0, 1, 2, 3, 4, 5, 6}));
    // b and x face each other on row 1 and both differ; y is the right side's second difference.
    QCOMPARE(DifferingIndexes(s.FLeftSync), TRows{1});
    QCOMPARE(DifferingIndexes(s.FRightSync), (TRows{1, 4}));
    QCOMPARE(plan.LeftFillers, TRows{4});
    QCOMPARE(plan.RightFillers, TRows{});
}

// Runs are given by hand as left start, right start and count, so PlanAlignment is tested without
// the search.
void TestAlignment::align_data() {
    QTest::addColumn<int>("leftCount");
    QTest::addColumn<int>("rightCount");
    QTest::addColumn<TRuns>("runs");
    QTest::addColumn<TRows>("leftRows");
    QTest::addColumn<TRows>("rightRows");
    QTest::addColumn<TRows>("leftFillers");
    QTest::addColumn<TRows>("rightFillers");
    QTest::newRow("identical") << 3 << 3 << TRuns{{0, 0, 3}} << TRows{0, 1, 2} << TRows{0, 1, 2}
                               << TRows{} << TRows{};
    // Only runs cause fillers: without one, the longer side simply goes on past the shorter.
    QTest::newRow("no common line")
        << 3 << 2 << TRuns{} << TRows{0, 1, 2} << TRows{0, 1} << TRows{} << TRows{};
    QTest::newRow("three right lines face one left line")
        << 2 << 4 << TRuns{{1, 3, 1}} << TRows{0, 3} << TRows{0, 1, 2, 3} << TRows{1, 2} << TRows{};
    QTest::newRow("extra lines at the end")
        << 2 << 5 << TRuns{{0, 0, 2}} << TRows{0, 1} << TRows{0, 1, 2, 3, 4} << TRows{} << TRows{};
    QTest::newRow("adjacent runs need no fillers")
        << 3 << 3 << TRuns{{2, 2, 1}, {0, 0, 2}} << TRows{0, 1, 2} << TRows{0, 1, 2} << TRows{}
        << TRows{};
    // Taken by left start, {1, 0, 1} comes first: left row 1 against right row 0 puts a filler on
    // right row 0 and moves the right lines to 1 to 5. Then {2, 3, 1} meets left row 2 and right
    // row 4, so the left gets fillers on rows 2 and 3.
    QTest::newRow("both panes get fillers, unsorted runs")
        << 5 << 5 << TRuns{{2, 3, 1}, {1, 0, 1}} << TRows{0, 1, 4, 5, 6} << TRows{1, 2, 3, 4, 5}
        << TRows{2, 3} << TRows{0};
}

void TestAlignment::align() {
    QFETCH(int, leftCount);
    QFETCH(int, rightCount);
    QFETCH(TRuns, runs);
    std::vector<TSyncLine> left = BuildSyncLines(leftCount), right = BuildSyncLines(rightCount);
    std::vector<TNotDiffFrag> frags = ToFrags(runs);
    const TAlignPlan plan = PlanAlignment(frags, left, right);
    QCOMPARE(Rows(left), Fetched<TRows>("leftRows"));
    QCOMPARE(Rows(right), Fetched<TRows>("rightRows"));
    QCOMPARE(plan.LeftFillers, Fetched<TRows>("leftFillers"));
    QCOMPARE(plan.RightFillers, Fetched<TRows>("rightFillers"));
    // PlanAlignment must leave the runs sorted by left start, also when they were passed unsorted.
    for (size_t i = 1; i < frags.size(); ++i)
        QVERIFY(frags[i - 1].LeftStart < frags[i].LeftStart);
}

// Compares PlanAlignment with LiteralAlign, which inserts the fillers one run at a time.
void TestAlignment::alignSameAsRowByRow() {
    std::mt19937 random(11);
    for (int pair = 0; pair < 2000; ++pair) {
        // The alphabet runs from 1 to 4 letters; with one letter all lines are equal.
        const TLines left = Chars(RandomText(random, 14, 1 + pair % 4));
        const TLines right = Chars(RandomText(random, 14, 1 + pair % 4));
        std::vector<TNotDiffFrag> frags;
        QVERIFY(MatchRuns(MakeLines(left), MakeLines(right), frags, nullptr));
        std::vector<TSyncLine> l1 = BuildSyncLines(int32_t(left.size()));
        std::vector<TSyncLine> r1 = BuildSyncLines(int32_t(right.size()));
        // The marks are set before the lists are copied, so SameSync also shows that alignment
        // moves rows without touching Differs.
        MarkEqualLines(frags, l1, r1);
        // PlanAlignment changes its lists in place, so the model needs copies taken beforehand.
        // LiteralAlign receives the runs by value, which leaves their order for PlanAlignment to
        // sort.
        std::vector<TSyncLine> l2 = l1, r2 = r1;
        const TAlignPlan expected = LiteralAlign(frags, l2, r2);
        const TAlignPlan plan = PlanAlignment(frags, l1, r1);
        QVERIFY(SameSync(l1, l2));
        QVERIFY(SameSync(r1, r2));
        QCOMPARE(plan.LeftFillers, expected.LeftFillers);
        QCOMPARE(plan.RightFillers, expected.RightFillers);
        for (const TNotDiffFrag& f : frags) // every run starts on one row in both panes
            QCOMPARE(l1[size_t(f.LeftStart)].Row, r1[size_t(f.RightStart)].Row);
    }
}

void TestAlignment::findSyncRowExact() {
    const std::vector<TSyncLine> list = SyncList({0, 1, 2, 3, 5, 6}, {});
    // Delta is the row asked for minus the row of the entry named by Index. Row 7 lies past the
    // last entry, which is on row 6, and gives 1; row -1 lies above the first and gives -1.
    const auto check = [&](int32_t row, bool found, int32_t index, int32_t delta) {
        const TSyncRowResult r = FindSyncRow(list, row);
        QCOMPARE(r.Found, found);
        QCOMPARE(r.Index, index);
        QCOMPARE(r.Delta, delta);
    };
    check(5, true, 4, 0);
    check(4, false, 3, 1); // filler row: place 4, the line below it
    check(7, false, 5, 1);
    check(-1, false, 0, -1);
    // Index 0 names no entry in an empty list, so Found has to be looked at before the index is
    // used.
    const TSyncRowResult empty = FindSyncRow({}, 3);
    QVERIFY(!empty.Found);
    QCOMPARE(empty.Index, 0);
}

// Checks that Index and Delta together tell where a line for a missing row belongs, which is what
// inserting into a filler row depends on.
void TestAlignment::findSyncRowNamesOrderedPlace() {
    std::mt19937 random(5);
    for (int list = 0; list < 300; ++list) {
        TRows rows;
        // Makes 1 to 9 entries that start on row 0 to 2 and lie 1 to 3 rows apart, so there are
        // gaps above and between them.
        for (int32_t row = int32_t(random() % 3); int(rows.size()) < 1 + list % 9;
             row += 1 + int32_t(random() % 3))
            rows.push_back(row);
        const std::vector<TSyncLine> sync = SyncList(rows, {});
        for (int32_t row = -2; row <= rows.back() + 2; ++row) {
            const TSyncRowResult r = FindSyncRow(sync, row);
            QVERIFY(r.Index >= 0 && r.Index < int32_t(rows.size()));
            // lower_bound gives the first entry not above the row, which is the place where a new
            // one keeps the list sorted.
            const auto it = std::lower_bound(rows.begin(), rows.end(), row);
            QCOMPARE(r.Found, it != rows.end() && *it == row);
            // A positive Delta means the named entry lies above the row, so the place is the one
            // after it. Row 4 in the list 0, 1, 2, 3, 5, 6 gives index 3 and Delta 1, hence place
            // 4.
            const int32_t place = r.Found ? r.Index : r.Delta > 0 ? r.Index + 1 : r.Index;
            QCOMPARE(place, int32_t(it - rows.begin()));
            if (!r.Found)
                QCOMPARE(r.Delta, row - rows[size_t(r.Index)]);
        }
    }
}

// The column differing holds places in rows, while row, next and previous are pane rows; -1 means
// there is no such block.
void TestAlignment::navigation_data() {
    QTest::addColumn<TRows>("rows");
    QTest::addColumn<TRows>("differing");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // The two sync lists of the worked example; the left one has its filler on row 4.
    const TRows left{0, 1, 2, 3, 5, 6}, right{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("left, top row") << left << TRows{1} << 0 << 1 << -1;
    // Inside a block, next skips that block and previous goes to its beginning, even when the row
    // is that beginning.
    QTest::newRow("left, inside the only block") << left << TRows{1} << 1 << -1 << 1;
    QTest::newRow("left, below the block") << left << TRows{1} << 3 << -1 << 1;
    QTest::newRow("left, filler row") << left << TRows{1} << 4 << -1 << 1;
    // Entry 4 sits on row 5 because of the filler, so the answer is 5 and not 4.
    QTest::newRow("left, filler row above a block") << left << TRows{1, 4} << 4 << 5 << 1;
    QTest::newRow("filler row under a block") << TRows{0, 3} << TRows{0} << 1 << -1 << 0;
    QTest::newRow("filler rows on top") << TRows{2, 3, 4} << TRows{1} << 0 << 3 << -1;
    // A row outside the pane gives -1 both ways, even though a block lies above row 7.
    QTest::newRow("left, beyond the end") << left << TRows{1} << 7 << -1 << -1;
    QTest::newRow("left, above the top") << left << TRows{1} << -1 << -1 << -1;
    QTest::newRow("right, top row") << right << TRows{1, 4} << 0 << 1 << -1;
    QTest::newRow("right, first block") << right << TRows{1, 4} << 1 << 4 << 1;
    QTest::newRow("right, between blocks") << right << TRows{1, 4} << 3 << 4 << 1;
    QTest::newRow("right, second block") << right << TRows{1, 4} << 4 << -1 << 4;
    QTest::newRow("right, below all") << right << TRows{1, 4} << 6 << -1 << 4;
    const TRows firstDiffer{0, 1, 2, 3, 4, 5};
    // Entries 0 and 1 form one block that begins on row 0, so from there next goes on to the block
    // on row 4.
    QTest::newRow("first lines differ, from the top")
        << firstDiffer << TRows{0, 1, 4} << 0 << 4 << 0;
    QTest::newRow("first lines differ, from below") << firstDiffer << TRows{0, 1, 4} << 3 << 4 << 0;
    QTest::newRow("block ending the list") << firstDiffer << TRows{0, 1, 4, 5} << 5 << -1 << 4;
}

void TestAlignment::navigation() {
    QFETCH(TRows, rows);
    QFETCH(TRows, differing);
    QFETCH(int, row);
    const std::vector<TSyncLine> list = SyncList(rows, differing);
    QCOMPARE(NextDiffRow(list, row), Fetched<int>("next"));
    QCOMPARE(PrevDiffRow(list, row), Fetched<int>("previous"));
}

// Full walks over both panes, starting from texts rather than from hand-made lists.
void TestAlignment::navigationWalk_data() {
    QTest::addColumn<TLines>("left");
    QTest::addColumn<TLines>("right");
    QTest::addColumn<TRows>("next");
    QTest::addColumn<TRows>("previous");
    QTest::newRow("worked example")
        << Chars("abcdef") << Chars("axcdyef") << TRows{1, 4} << TRows{4, 1};
    // a, b and c are common. Y takes row 1 against a left filler, b lands on row 2, and X takes
    // row 3 against a right filler, so each block exists on one side only.
    QTest::newRow("block below a filler row, other side at its block")
        << Chars("abXc") << Chars("aYbc") << TRows{1, 3} << TRows{3, 1};
    // Y stands on row 0 over a left filler. The forward walk starts on that row and lists only X
    // on row 3, while the backward walk ends at 0.
    QTest::newRow("filler on top, other side at its block")
        << Chars("bcXd") << Chars("Ybcd") << TRows{3} << TRows{3, 0};
    QTest::newRow("first lines differ") << Chars("Xab") << Chars("Yab") << TRows{} << TRows{0};
    // X and Y are consecutive differing lines and so one block, reached at its first row, 2.
    QTest::newRow("lines added at the end") << Chars("ab") << Chars("abXY") << TRows{2} << TRows{2};
    QTest::newRow("no difference") << Chars("ab") << Chars("ab") << TRows{} << TRows{};
}

void TestAlignment::navigationWalk() {
    QFETCH(TLines, left);
    QFETCH(TLines, right);
    const TComparisonState s = Compared(left, right);
    QCOMPARE(NextWalk(s.FLeftSync, s.FRightSync), Fetched<TRows>("next"));
    QCOMPARE(PreviousWalk(s.FLeftSync, s.FRightSync), Fetched<TRows>("previous"));
}

// Also after random synchronising, which fills filler rows and splits blocks.
void TestAlignment::navigationSameAsLiteralWalk() {
    // Alphabets of 2 to 5 letters give texts from nearly alike to mostly different.
    std::mt19937 random(7);
    for (int pair = 0; pair < 2000; ++pair) {
        const int alphabet = 2 + pair % 4;
        TAlignPlan plan;
        TComparisonState s = RandomCompared(random, 14, alphabet, plan);
        // A third of the pairs first have 1 to 4 rows copied. The selection may begin below the
        // last row, in which case nothing is copied.
        if (pair % 3 == 0) {
            const bool fromLeft = random() % 2 == 0;
            const int32_t first = int32_t(random() % 16);
            SynchronizeRows(s, fromLeft, first, first + int32_t(random() % 4),
                            DestRows(s, plan, fromLeft));
        }
        const std::vector<TSyncLine>&l = s.FLeftSync, &r = s.FRightSync;
        // One row below the last is included, since PreviousWalk starts there.
        const int32_t end = LiteralLastRow(l, r) + 1;
        for (int32_t top = 0; top <= end; ++top) {
            QCOMPARE(NextDiffTarget(l, r, top, top), LiteralNextDifference(l, r, top));
            QCOMPARE(PrevDiffTarget(l, r, top, top), LiteralPrevDifference(l, r, top));
        }
        // Both directions visit the same blocks; Next starts inside the block on row 0.
        TRows previous = PreviousWalk(l, r);
        // The backward walk lists the blocks from the bottom up, so it is turned round before it
        // is compared.
        std::reverse(previous.begin(), previous.end());
        if (!previous.empty() && previous.front() == 0)
            previous.erase(previous.begin());
        QCOMPARE(NextWalk(l, r), previous);
    }
}

void TestAlignment::synchronize_data() {
    QTest::addColumn<TLines>("left");
    QTest::addColumn<TLines>("right");
    QTest::addColumn<bool>("fromLeft");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<TRows>("copied");
    QTest::addColumn<TLines>("leftAfter");
    QTest::addColumn<TLines>("rightAfter");
    // Rows 0 to 6 hold a, b, c, d, a filler, e, f on the left and a, x, c, d, y, e, f on the
    // right.
    const TLines l = Chars("abcdef"), r = Chars("axcdyef");
    // y has no left line to replace, so it is inserted between d and e.
    QTest::newRow("into a filler row")
        << l << r << false << 4 << 4 << TRows{4} << Chars("abcdyef") << r;
    // b replaces x. Row 4 is a filler in the source, so there is nothing to copy and the right
    // side keeps its y.
    QTest::newRow("selection skips common lines and source fillers")
        << l << r << true << 0 << 6 << TRows{1} << l << Chars("abcdyef");
    // Both ways of copying in one selection: x replaces b on row 1, and y is inserted on row 4.
    QTest::newRow("selection replaces and fills")
        << l << r << false << 0 << 6 << TRows{1, 4} << Chars("axcdyef") << r;
    QTest::newRow("common row copies nothing") << l << r << true << 2 << 3 << TRows{} << l << r;
    // The left pane has 2 lines and no fillers, so it ends before row 2 and x, y and z stay
    // uncopied.
    QTest::newRow("rows below the destination's end")
        << Chars("ab") << Chars("abxyz") << false << 0 << 4 << TRows{} << Chars("ab")
        << Chars("abxyz");
    QTest::newRow("tab copied as it is")
        << TLines{"a\tb", "c"} << TLines{"x", "c"} << true << 0 << 0 << TRows{0}
        << TLines{"a\tb", "c"} << TLines{"a\tb", "c"};
}

void TestAlignment::synchronize() {
    QFETCH(TLines, left);
    QFETCH(TLines, right);
    QFETCH(bool, fromLeft);
    TAlignPlan plan;
    TComparisonState s = Compared(left, right, &plan);
    // Worked out before the copy, because a line put into a filler row raises the line count while
    // plan still counts that filler.
    const int32_t destRows = DestRows(s, plan, fromLeft);
    const TRows copied =
        SynchronizeRows(s, fromLeft, Fetched<int>("firstRow"), Fetched<int>("lastRow"), destRows);
    QCOMPARE(copied, Fetched<TRows>("copied"));
    QCOMPARE(ToLines(s.FLeftLines), Fetched<TLines>("leftAfter"));
    QCOMPARE(ToLines(s.FRightLines), Fetched<TLines>("rightAfter"));
    // The copied rows stop differing on both sides and hold a destination line.
    for (int32_t row : copied) {
        // On the destination side, Found also shows that a line put into a filler row received its
        // own sync entry.
        for (const std::vector<TSyncLine>* list : {&s.FLeftSync, &s.FRightSync}) {
            const TSyncRowResult at = FindSyncRow(*list, row);
            QVERIFY(at.Found);
            QVERIFY(!(*list)[size_t(at.Index)].Differs);
        }
    }
    // Copying keeps the comparison valid, and SynchronizeRows itself sets neither modified flag.
    QVERIFY(s.FCompared);
    QVERIFY(!s.FLeftModified && !s.FRightModified);
}

void TestAlignment::synchronizeTwiceCopiesNothing() {
    TComparisonState s = Compared(Chars("abcdef"), Chars("axcdyef"));
    // The left pane has 7 rows, 6 lines and 1 filler. The second call finds no marks left, because
    // the first cleared them on both sides.
    QCOMPARE(SynchronizeRows(s, false, 0, 6, 7), (TRows{1, 4}));
    QCOMPARE(SynchronizeRows(s, false, 0, 6, 7), TRows{});
    // Row 4 is now a real line, so the left rows have no gap any more.
    QCOMPARE(Rows(s.FLeftSync), (TRows{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(DifferingIndexes(s.FLeftSync), TRows{});
    QCOMPARE(QByteArray::fromStdString(FormatLines(s.FLeftLines)),
             QByteArray("a\nx\nc\nd\ny\ne\nf\n"));

    s.FCompared = false;
    TComparisonState t = Compared(Chars("ab"), Chars("xy"));
    t.FCompared = false;
    // Both rows differ, yet with FCompared false nothing is copied and the right text stays as it
    // was.
    QCOMPARE(SynchronizeRows(t, true, 0, 1, 2), TRows{});
    QCOMPARE(ToLines(t.FRightLines), Chars("xy"));
}

void TestAlignment::synchronizeSameAsRowByRow() {
    std::mt19937 random(3);
    for (int pair = 0; pair < 2000; ++pair) {
        const int alphabet = 2 + pair % 3;
        TAlignPlan plan;
        TComparisonState s = RandomCompared(random, 10, alphabet, plan);
        // The model gets its own copy of lines and sync lists before either side runs, since both
        // change them in place.
        TLiteralSides literal{{ToLines(s.FLeftLines), ToLines(s.FRightLines)},
                              {s.FLeftSync, s.FRightSync}};
        const bool fromLeft = pair % 2 == 0;
        const int32_t destRows = DestRows(s, plan, fromLeft);
        // The selection may begin up to 2 rows above the pane and end below it, so the limits at
        // both ends are exercised.
        const int32_t first = int32_t(random() % 14) - 2;
        const int32_t last = first + int32_t(random() % 14);
        const TRows expected = LiteralSynchronize(literal, fromLeft, first, last, destRows);
        QCOMPARE(SynchronizeRows(s, fromLeft, first, last, destRows), expected);
        QCOMPARE(ToLines(s.FLeftLines), literal.Lines[0]);
        QCOMPARE(ToLines(s.FRightLines), literal.Lines[1]);
        // The texts alone would not show a wrong row or a mark left standing, so the sync lists
        // are compared as well.
        QVERIFY(SameSync(s.FLeftSync, literal.Sync[0]));
        QVERIFY(SameSync(s.FRightSync, literal.Sync[1]));
    }
}

void TestAlignment::marksNavigationAndSynchronizeFollowTheKey_data() {
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<TRows>("leftDiffering");
    QTest::addColumn<TRows>("rightDiffering");
    QTest::addColumn<TRows>("next");
    QTest::addColumn<TRows>("copied"); // synchronising rows 0..3 from the left
    // Row 3 is never among the copied rows, because the left side has no line there.
    QTest::newRow("all off") << false << false << TRows{1} << TRows{1, 3} << TRows{1, 3}
                             << TRows{1};
    QTest::newRow("case only: the blanks still differ")
        << true << false << TRows{1} << TRows{1, 3} << TRows{1, 3} << TRows{1};
    QTest::newRow("white space only: the case still differs")
        << false << true << TRows{1} << TRows{1, 3} << TRows{1, 3} << TRows{1};
    QTest::newRow("both: only the extra line")
        << true << true << TRows{} << TRows{3} << TRows{3} << TRows{};
}

// The options decide which lines are equal; the lines themselves stay the
// file's bytes, and what is copied is the source's own text.
void TestAlignment::marksNavigationAndSynchronizeFollowTheKey() {
    QFETCH(bool, ignoreCase);
    QFETCH(bool, ignoreWhiteSpace);
    const TLines left{"int x;", "  Return\tX; ", "}"};
    const TLines right{"int x;", "return x;", "}", "extra"};
    TAlignPlan plan;
    TComparisonState s =
        Compared(left, right, &plan, TCompareOptions{ignoreCase, ignoreWhiteSpace});
    // QTEST compares with the named column of the current table row.
    QTEST(DifferingIndexes(s.FLeftSync), "leftDiffering");
    QTEST(DifferingIndexes(s.FRightSync), "rightDiffering");
    QTEST(NextWalk(s.FLeftSync, s.FRightSync), "next");
    // Read before SynchronizeRows clears the mark; the last check needs to know whether the line
    // was copied.
    const bool lineDiffers = s.FLeftSync[1].Differs;
    QTEST(SynchronizeRows(s, true, 0, 3, DestRows(s, plan, true)), "copied");
    QCOMPARE(ToLines(s.FLeftLines), left);
    // A copied line arrives with its blanks, tab and capitals; a line that counted as equal keeps
    // the right side's own spelling.
    QCOMPARE(ToLines(s.FRightLines)[1], lineDiffers ? left[1] : right[1]);
}

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestAlignment)
#include "tst_alignment.moc"
