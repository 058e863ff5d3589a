/*
 * Checks how the lines of a file become the text shown in a pane: decoding, tabs, the cut of very
 * long lines, and the empty filler rows that align two files. BuildDisplayText returns the whole
 * text with its row count and the numbers of differing and filler lines, and serves as the
 * reference for the other functions. DisplayLine must give the same text for a single line, and
 * the two writing functions must deliver the same text in pieces. Errors must reach the caller as
 * exceptions, also when the writing happens on another thread.
 */
#include "DisplayText.h"

#include <QTest>
#include <stdexcept>

namespace {

// The DOS page comes first and the Windows page second. With coding on, bytes are read by 866;
// with coding off, those that are not UTF-8 are read by 1251.
const TCodePagePair kCyrillic{866, 1251};

using TRows = QList<QPoint>; // x: row, y: differs (0 or 1)

// The row is the zero-based place of a line in the aligned view. Rows that no line claims become
// fillers.
std::vector<TSyncLine> SyncOf(const TRows& rows) {
    std::vector<TSyncLine> sync;
    for (const QPoint& r : rows)
        sync.push_back({r.x(), r.y() != 0});
    return sync;
}

// The table holds QList<int>, and QTEST needs the same type on both sides.
QList<int> ListOf(const std::vector<int>& v) {
    return QList<int>(v.begin(), v.end());
}

} // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void oneEmptyLineIsOneRow();
    void rowsMustMatchTheLines();
    void displayLineMatchesItsRow();
    void writtenInPieces_data();
    void writtenInPieces();
    void writingAsideEndsOnTrouble();
};

void TestDisplayText::build_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<TRows>("rows");
    QTest::addColumn<bool>("coding");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("differences");
    QTest::addColumn<QList<int>>("fillers");

    const QList<int> none;
    // "привет" in the DOS code page; in the Windows one the same bytes are other letters.
    const QByteArray dosWord("\xAF\xE0\xA8\xA2\xA5\xE2");

    QTest::newRow("no lines") << QByteArray() << false << TRows{} << false << "" << 0 << none
                              << none;
    // All three kinds of line end are accepted. The last one closes "c" and does not open a fourth
    // line, so there are three rows.
    QTest::newRow("lines joined, no break after the last")
        << QByteArray("a\r\nb\rc\n") << false << TRows{} << false << "a\nb\nc" << 3 << none << none;
    // The tab does not run to the next tab stop: after "a" that would be seven spaces, but eight
    // are expected.
    QTest::newRow("each tab is eight spaces wherever it stands")
        << QByteArray("a\tb\n\t\tx") << false << TRows{} << false << "a        b\n                x"
        << 2 << none << none;
    QTest::newRow("tab with coding on")
        << QByteArray("a\tb") << false << TRows{} << true << "a        b" << 1 << none << none;
    // The pair c3 a9 is valid UTF-8 and stays "é", while ef f0 is not and is read by page 1251 as
    // "пр".
    QTest::newRow("coding off: UTF-8 as it is, other bytes by the Windows page")
        << QByteArray("\xC3\xA9 \xEF\xF0") << false << TRows{} << false << QString::fromUtf8("é пр")
        << 1 << none << none;
    // With coding on there is no test for UTF-8, so the same pair c3 a9 becomes two letters of
    // page 866.
    QTest::newRow("coding on: every byte by the DOS page")
        << dosWord + "\n\xC3\xA9" << false << TRows{} << true << QString::fromUtf8("привет\n├й")
        << 2 << none << none;

    const qsizetype bound = qsizetype(kLongestShownLine);
    const QString cut = QString::fromUtf8("\xE2\x80\xA6");
    QTest::newRow("a line of the longest shown length is whole")
        << QByteArray(bound, 'a') << false << TRows{} << false << QString(bound, 'a') << 1 << none
        << none;
    // The limit counts the line's own characters, with the mark added on top. A line one character
    // over it loses that character, and the next line is not affected.
    QTest::newRow("a longer line shows its start and a mark")
        << QByteArray(bound + 1, 'a') + "\nb" << false << TRows{} << false
        << QString(bound, 'a') + cut + "\nb" << 2 << none << none;
    // The two-byte letter straddles the limit: its first byte is the last one allowed and its
    // second is one too many. The cut therefore moves back by one byte and drops the letter whole.
    QTest::newRow("the cut never splits a UTF-8 sequence")
        << QByteArray(bound - 1, 'a') + "\xC3\xA9tail" << false << TRows{} << false
        << QString(bound - 1, 'a') + cut << 1 << none << none;

    QTest::newRow("aligned, nothing differs") << QByteArray("a\nb") << true << TRows{{0, 0}, {1, 0}}
                                              << false << "a\nb" << 2 << none << none;
    // The lines stand in rows 0, 3 and 4, so rows 1 and 2 are fillers. The results count from 1,
    // which gives fillers 2 and 3 and differences 1 and 5.
    QTest::newRow("fillers between lines, marks on differing lines")
        << QByteArray("a\nb\nc") << true << TRows{{0, 1}, {3, 0}, {4, 1}} << false << "a\n\n\nb\nc"
        << 5 << QList<int>{1, 5} << QList<int>{2, 3};
    // Fillers may come before any line: the first line stands in row 2, so rows 0 and 1 are empty
    // and are reported as 1 and 2.
    QTest::newRow("fillers before the first line")
        << QByteArray("x\ny") << true << TRows{{2, 0}, {3, 0}} << false << "\n\nx\ny" << 4 << none
        << QList<int>{1, 2};
    QTest::newRow("every line differs, no fillers")
        << QByteArray("p\nq") << true << TRows{{0, 1}, {1, 1}} << false << "p\nq" << 2
        << QList<int>{1, 2} << none;
    QTest::newRow("aligned with coding and a tab")
        << dosWord + "\n\tz" << true << TRows{{0, 1}, {2, 0}} << true
        << QString::fromUtf8("привет\n\n        z") << 3 << QList<int>{1} << QList<int>{2};
}

void TestDisplayText::build() {
    QFETCH(QByteArray, file);
    QFETCH(bool, aligned);
    QFETCH(TRows, rows);
    QFETCH(bool, coding);
    const TLineList lines = SplitLines(file.toStdString());
    const std::vector<TSyncLine> sync = SyncOf(rows);
    // A null pointer means no alignment: lines follow one another and nothing is marked. An empty
    // list of rows is not the same thing, as it would have to match the number of lines.
    const TDisplayText shown =
        BuildDisplayText(lines, aligned ? &sync : nullptr, coding, kCyrillic);
    QTEST(QString::fromUtf8(shown.Text), "shown");
    QTEST(shown.RowCount, "rowCount");
    QTEST(ListOf(shown.DifferenceLines), "differences");
    QTEST(ListOf(shown.FillerLines), "fillers");
}

// The text is empty here just as for a file without lines, so only the row count tells the two
// apart: 1 here and 0 there.
void TestDisplayText::oneEmptyLineIsOneRow() {
    const TLineList lines = SplitLines("\n");
    QCOMPARE(lines.Count(), 1);
    const TDisplayText shown = BuildDisplayText(lines, nullptr, false, kCyrillic);
    QCOMPARE(shown.Text, QByteArray());
    QCOMPARE(shown.RowCount, 1);
}

void TestDisplayText::rowsMustMatchTheLines() {
    const TLineList lines = SplitLines("a\nb");
    // One row for two lines. Each line needs its own entry, and a mismatch is refused rather than
    // filled in.
    const std::vector<TSyncLine> sync{{0, false}};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             BuildDisplayText(lines, &sync, false, kCyrillic));
}

// Synchronising puts single lines into a pane; they must read as the whole text does.
void TestDisplayText::displayLineMatchesItsRow() {
    // Neither byte is valid UTF-8, so both settings have to decode through a code page, each with
    // a different result, and expand the tab in between.
    const TLineList lines = SplitLines("\xAF\t\xE0");
    for (bool coding : {false, true})
        QCOMPARE(DisplayLine(lines[0], coding, kCyrillic),
                 BuildDisplayText(lines, nullptr, coding, kCyrillic).Text);
}

void TestDisplayText::writtenInPieces_data() {
    QTest::addColumn<bool>("aside");
    QTest::newRow("here") << false;
    QTest::newRow("on a thread of its own") << true;
}

// A large text comes in several pieces that join to the whole text, fillers
// and all.
void TestDisplayText::writtenInPieces() {
    QFETCH(bool, aside);
    const auto write = aside ? &WriteDisplayTextAside : &WriteDisplayText;
    std::string file;
    for (int i = 0; i < 60000; ++i)
        file += "line\t" + std::to_string(i) + "\n";
    const TLineList lines = SplitLines(file);
    std::vector<TSyncLine> sync;
    for (int32_t i = 0; i < lines.Count(); ++i)
        sync.push_back({i + i / 1000, i % 1000 == 0});
    for (const std::vector<TSyncLine>* rows :
         {static_cast<std::vector<TSyncLine>*>(nullptr), &sync}) {
        QByteArray joined;
        int pieces = 0;
        const int rowCount = write(lines, rows, false, kCyrillic, [&](std::string_view piece) {
            // On failure QVERIFY returns only from this lambda, not from the test. The failure is
            // still recorded, and the piece is then missing from the joined text.
            QVERIFY(!piece.empty());
            joined.append(piece.data(), qsizetype(piece.size()));
            ++pieces;
        });
        const TDisplayText whole = BuildDisplayText(lines, rows, false, kCyrillic);
        // Guards the test itself: if the text came in one piece, the comparison below would prove
        // nothing about joining.
        QVERIFY(pieces > 2);
        QCOMPARE(joined, whole.Text);
        QCOMPARE(rowCount, whole.RowCount);
    }
    // The hint is no upper limit for the text. Each tab here grows from one byte to eight, so the
    // shown text is larger than the file while the hint is not.
    QVERIFY(DisplaySizeHint(lines) <= file.size());
}

// Trouble on either side of the hand-over comes out of the call, which
// returns rather than waits for pieces no one takes or writes.
void TestDisplayText::writingAsideEndsOnTrouble() {
    std::string file;
    // The text must be long enough for at least two pieces, or the receiver below would never
    // throw.
    for (int i = 0; i < 100000; ++i)
        file += "line " + std::to_string(i) + "\n";
    const TLineList lines = SplitLines(file);
    int taken = 0;
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        WriteDisplayTextAside(lines, nullptr, false, kCyrillic, [&taken](std::string_view) {
            if (++taken == 2)
                throw std::runtime_error("full");
        }));
    // The count stays at 2 after the call, so no further piece was handed over once the receiver
    // had thrown.
    QCOMPARE(taken, 2);
    // Here the writing side fails, with one row for 100000 lines. The same exception type as from
    // BuildDisplayText must come out of the call.
    const std::vector<TSyncLine> tooFew{{0, false}};
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        WriteDisplayTextAside(lines, &tooFew, false, kCyrillic, [](std::string_view) {}));
}

QTEST_APPLESS_MAIN(TestDisplayText)
#include "test_display_text.moc"
