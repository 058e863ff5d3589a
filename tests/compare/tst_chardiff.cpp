/*
 * Checks which bytes ComputeCharDiff marks as changed between two lines, when it gives no marks at
 * all, and how CompareKey folds a line under the compare options. Expected marks are written into
 * the test strings with « and »: Plain strips them to get the input, and Marked puts the returned
 * ranges back in, so a wrong range shows up as readable text. The options travel as two bool
 * columns that RowOptions reads by name. A last test without a table checks KeyIsLine against
 * CompareKey over generated lines.
 */
#include "CharDiff.h"
#include "CompareTestSupport.h"

#include <QTest>
#include <random>
#include <string>

namespace {

// Marked form of a line: the changed bytes stand between « and ».
const QByteArray kOpen = "\xC2\xAB", kClose = "\xC2\xBB";

// Ranges are half-open byte offsets and must ascend: for "colour: red" the range [4, 5) gives
// "colo«u»r: red". A range beginning before the previous end would pass a negative length, which
// QByteArray takes as "up to the NUL".
QByteArray Marked(std::string_view text, const std::vector<TCharRange>& ranges) {
    QByteArray out;
    int32_t at = 0;
    for (const TCharRange& r : ranges) {
        out += QByteArray(text.data() + at, r.Begin - at) + kOpen +
               QByteArray(text.data() + r.Begin, r.End - r.Begin) + kClose;
        at = r.End;
    }
    return out + QByteArray(text.data() + at, qsizetype(text.size()) - at);
}

// Works on its own copy, so the caller keeps the marked string to compare against. Text under test
// cannot contain « or » itself, as they would be stripped too.
QByteArray Plain(QByteArray marked) {
    return marked.replace(kOpen, "").replace(kClose, "");
}

QByteArray KindName(TCharDiffKind kind) {
    switch (kind) {
    case TCharDiffKind::Changes:
        return "changes";
    case TCharDiffKind::RowOnly:
        return "row only";
    case TCharDiffKind::SameText:
        return "same text";
    }
    // Reached for a value outside the enumerators; the empty name equals no expected kind, so the
    // comparison fails.
    return {};
}

// Each range starts and ends on a code point, ascending and apart.
bool WellFormed(std::string_view text, const std::vector<TCharRange>& ranges) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. The end
    // of the text counts as a start because End is exclusive, and it is tested first so that no
    // byte past the text is read.
    const auto starts = [&](int32_t at) {
        return at == int32_t(text.size()) ||
               (static_cast<unsigned char>(text[size_t(at)]) & 0xC0) != 0x80;
    };
    // Minus one lets the first range begin at 0. Later ranges may not even touch: after an End of
    // 3 the next Begin must be at least 4.
    int32_t previous = -1;
    for (const TCharRange& r : ranges) {
        // The bounds are tested before starts(), which indexes the text without a check of its
        // own.
        if (r.Begin <= previous || r.End <= r.Begin || r.End > int32_t(text.size()) ||
            !starts(r.Begin) || !starts(r.End))
            return false;
        previous = r.End;
    }
    return true;
}

// The options of the current data row.
TCompareOptions RowOptions() {
    // The order matters: case first, white space second, and both are bool, so a swap would still
    // compile.
    return {Fetched<bool>("ignoreCase"), Fetched<bool>("ignoreWhiteSpace")};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name.
class TestCharDiff : public QObject {
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void limits_data();
    void limits();
    void keys_data();
    void keys();
    void keyIsLineWhenUnchanged();
};

void TestCharDiff::changes_data() {
    QTest::addColumn<QByteArray>("left");  // marked
    QTest::addColumn<QByteArray>("right"); // marked
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<QByteArray>("reason");

    // "call(a, " takes 8 bytes, so the right side has the range [8, 11) and the left side none.
    QTest::newRow("insertion") << QByteArray("call(a, b);") << QByteArray("call(a, «x, »b);")
                               << false << false << QByteArray("Text");
    QTest::newRow("deletion") << QByteArray("int «unsigned »n = 1;") << QByteArray("int n = 1;")
                              << false << false << QByteArray("Text");
    // The two words share an "o" and a "t", which would leave scattered marks if letters were
    // matched one by one.
    QTest::newRow("a changed word, not its shared letters")
        << QByteArray("int «count» = 0;") << QByteArray("int «total» = 0;") << false << false
        << QByteArray("Text");
    QTest::newRow("one letter of a word") << QByteArray("colo«u»r: red") << QByteArray("color: red")
                                          << false << false << QByteArray("Text");
    QTest::newRow("most of a word changed: the whole word")
        << QByteArray("foo(«abcdef») + 1") << QByteArray("foo(«abxyzw») + 1") << false << false
        << QByteArray("Text");
    // The dot is equal on both sides but stands between two changes, so it is marked along with
    // them.
    QTest::newRow("a short equality between changes joins them")
        << QByteArray("v = «1.2»; // done") << QByteArray("v = «3.4»; // done") << false << false
        << QByteArray("Text");
    QTest::newRow("UTF-8 letters are whole characters")
        << QByteArray("na«\xC3\xAF»ve caf«\xC3\xA9»") << QByteArray("na«i»ve caf«e»") << false
        << false << QByteArray("Text");
    QTest::newRow("a letter for a three-byte one")
        << QByteArray("x \xE2\x82\xAC«\xE2\x82\xAC» y") << QByteArray("x \xE2\x82\xAC«$» y")
        << false << false << QByteArray("Text");
    // The removed letter is D0 B2 and the next one is D0 B5. A comparison by bytes could keep the
    // first D0 and mark B2 D0, cutting both letters apart.
    QTest::newRow("code page letters shown as UTF-8")
        << QByteArray("\xD0\xBF\xD1\x80\xD0\xB8«\xD0\xB2»\xD0\xB5\xD1\x82 world")
        << QByteArray("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB5\xD1\x82 world") << false << false
        << QByteArray("Text");
    // One blank is common to both sides and stays unmarked; the surplus is marked, with a reason
    // of its own instead of "Text".
    QTest::newRow("a tab shown as blanks against one blank")
        << QByteArray("a «       »b") << QByteArray("a b") << false << false
        << QByteArray("WhiteSpace");
    QTest::newRow("trailing blank") << QByteArray("return x;« »") << QByteArray("return x;")
                                    << false << false << QByteArray("TrailingBlanks");
    QTest::newRow("ignore case: case not marked")
        << QByteArray("Foo ba«r»") << QByteArray("foo ba«z»") << true << false
        << QByteArray("Text");
    QTest::newRow("ignore case leaves other letters alone")
        << QByteArray("\xC3\x89«x»") << QByteArray("\xC3\x89«y»") << true << false
        << QByteArray("Text");
    QTest::newRow("ignore white space: blank runs and ends not marked")
        << QByteArray("  a   b «x»  ") << QByteArray("a b «y»") << false << true
        << QByteArray("Text");
    // Ignoring white space evens out runs but does not remove them: the keys are "a b c" and "ab
    // c", so the lines still differ.
    QTest::newRow("ignore white space: a blank where there was none")
        << QByteArray("a«   »b c") << QByteArray("ab c") << false << true
        << QByteArray("WhiteSpace");
}

void TestCharDiff::changes() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QByteArray, reason);
    const std::string l = Plain(left).toStdString(), r = Plain(right).toStdString();
    const TCompareOptions options = RowOptions();
    const TCharDiff diff = ComputeCharDiff(l, r, {}, options);
    QCOMPARE(KindName(diff.Kind), QByteArray("changes"));
    QCOMPARE(Marked(l, diff.Left), left);
    QCOMPARE(Marked(r, diff.Right), right);
    QCOMPARE(QByteArray(RowDifferenceKey(diff.Reason)), reason);
    QVERIFY(WellFormed(l, diff.Left) && WellFormed(r, diff.Right));
    // The sides exchanged mark the same characters.
    const TCharDiff back = ComputeCharDiff(r, l, {}, options);
    // With the sides exchanged, Right now describes l and Left describes r.
    QCOMPARE(Marked(l, back.Right), left);
    QCOMPARE(Marked(r, back.Left), right);
}

void TestCharDiff::limits_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<QByteArray>("kind");

    const QByteArray longLine = QByteArray(5000, 'a');
    QByteArray longChanged = longLine;
    longChanged[2500] = 'b';
    QByteArray manyChanges = QByteArray("x") + QByteArray(3000, 'a');
    // Index 0 holds the "x", hence i + 1. This changes 600 of the 3001 bytes, spread out so that
    // they cannot merge into one run.
    for (int i = 0; i < 3000; i += 5)
        manyChanges[i + 1] = 'b';

    QTest::newRow("equal") << QByteArray("same") << QByteArray("same") << false << false
                           << QByteArray("same text");
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false << false
                                << QByteArray("same text");
    QTest::newRow("equal but for case, ignored")
        << QByteArray("Some Text") << QByteArray("some tEXT") << true << false
        << QByteArray("same text");
    QTest::newRow("equal but for blanks, ignored")
        << QByteArray("\t a  b ") << QByteArray("a b") << false << true << QByteArray("same text");
    QTest::newRow("mostly different") << QByteArray("hello world") << QByteArray("brave new day")
                                      << false << false << QByteArray("row only");
    QTest::newRow("one side empty")
        << QByteArray("something") << QByteArray() << false << false << QByteArray("row only");
    QTest::newRow("longer than the bound")
        << longLine << longChanged << false << false << QByteArray("row only");
    QTest::newRow("more edits than the cost bound")
        << QByteArray("x") + QByteArray(3000, 'a') << manyChanges << false << false
        << QByteArray("row only");
    // Far more is added than is shared, yet blanks alone still give marks, unlike the mostly
    // different texts above.
    QTest::newRow("blanks only, however many") << QByteArray("x") << QByteArray("x              ")
                                               << false << false << QByteArray("changes");
}

void TestCharDiff::limits() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(QByteArray, kind);
    const TCompareOptions options = RowOptions();
    const TCharDiff diff = ComputeCharDiff(left.toStdString(), right.toStdString(), {}, options);
    QCOMPARE(KindName(diff.Kind), kind);
    // Without the kind Changes there must be no ranges left over for a caller to draw.
    if (diff.Kind != TCharDiffKind::Changes)
        QVERIFY(diff.Left.empty() && diff.Right.empty());
}

void TestCharDiff::keys_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("all off: the bytes")
        << QByteArray(" A\tb ") << false << false << QByteArray(" A\tb ");
    // "[" and "@" stand right beside "Z" and "A" in ASCII, so they catch a letter range that is
    // one too wide.
    QTest::newRow("case: ASCII letters only")
        << QByteArray("Ab\xC3\x89Z[@") << true << false << QByteArray("ab\xC3\x89z[@");
    // C9 and E9 differ by 0x20, just as "A" and "a" do, but lie outside ASCII and must stay
    // distinct.
    QTest::newRow("case: a legacy byte stays")
        << QByteArray("\xC9t\xE9") << true << false << QByteArray("\xC9t\xE9");
    QTest::newRow("white space: runs and ends")
        << QByteArray(" \t a \t\t b  c\t") << false << true << QByteArray("a b c");
    // The key is empty, so a line of blanks compares equal to an empty line.
    QTest::newRow("white space: nothing but blanks")
        << QByteArray(" \t ") << false << true << QByteArray();
    QTest::newRow("white space: other spaces are kept")
        << QByteArray("a\xC2\xA0 b\x0B") << false << true << QByteArray("a\xC2\xA0 b\x0B");
    QTest::newRow("both") << QByteArray("  If  X\t") << true << true << QByteArray("if x");
}

void TestCharDiff::keys() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, key);
    const TCompareOptions options = RowOptions();
    QCOMPARE(QByteArray::fromStdString(CompareKey(line.toStdString(), options)), key);
}

// The quick look, which reads eight bytes at a time, against the key itself,
// at every length around the word size and every place of a blank or capital.
void TestCharDiff::keyIsLineWhenUnchanged() {
    // The fixed seed makes every run test the same lines, so a failure can be repeated.
    std::mt19937 random(11);
    const std::string letters = "aaaaaaaaZ \t\x80";
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 26, that is up to three words of eight bytes and two bytes more.
        std::string line(random() % 27, 'a');
        for (char& c : line)
            if (random() % 4 == 0)
                c = letters[random() % letters.size()];
        for (int both = 0; both < 3; ++both) {
            // The rounds give case only, white space only, then both. Both off is left out.
            const TCompareOptions options{both != 1, both != 0};
            // The answer must be exact both ways: a false for a line that equals its key fails as
            // well.
            QCOMPARE(KeyIsLine(line, options), CompareKey(line, options) == line);
        }
    }
}

QTEST_APPLESS_MAIN(TestCharDiff)
#include "tst_chardiff.moc"
