/*
 * Checks how a raw line maps to the text shown for it, and that a difference in the raw bytes is
 * marked at the right place in the shown text. ShownPieces splits a raw line into pieces that
 * carry their end in both forms, and ComputeByteDiff uses them to move raw differences into shown
 * positions. RowChanges starts from the raw lines alone. The helpers turn pieces and ranges back
 * into plain text, so a table row can spell out the line it expects.
 */
#include "DisplayText.h"

#include <QTest>
#include <string>

namespace {

const TCodePagePair kWestern{850, 1252}, kCyrillic{866, 1251}; // 850: 0x82 é, 0x81 ü

// Marked form of a shown line: the changed bytes stand between « and ».
const QByteArray kOpen = "\xC2\xAB", kClose = "\xC2\xBB";

// The ranges must be in ascending order and must not overlap, because the position only moves
// forward. For "abc" and the range 1 to 2 the result is a«b»c. The tables write the marks
// directly, so this source has to be compiled as UTF-8 to match the bytes above.
QByteArray Marked(const QByteArray& text, const std::vector<TCharRange>& ranges) {
    QByteArray out;
    int32_t at = 0;
    for (const TCharRange& r : ranges) {
        out += text.mid(at, r.Begin - at) + kOpen + text.mid(r.Begin, r.End - r.Begin) + kClose;
        at = r.End;
    }
    return out + text.mid(at);
}

// The view owns nothing: the byte array must live as long as it is used.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// Rebuilds the shown line by showing each raw piece separately. When the pieces do not fit, it
// returns a message instead of a line, which then appears in the failed comparison.
QByteArray Joined(const QByteArray& raw, const std::vector<TShownPiece>& pieces, bool coding,
                  const TCodePagePair& pair) {
    QByteArray shown;
    int32_t rawAt = 0;
    for (const TShownPiece& p : pieces) {
        // A cut piece stands for raw bytes that are not shown: one ellipsis of three bytes takes
        // their place.
        if (p.Kind == TShownPiece::Cut)
            shown += "\xE2\x80\xA6";
        else
            shown += DisplayLine(View(raw).substr(size_t(rawAt), size_t(p.RawEnd - rawAt)), coding,
                                 pair);
        // ShownEnd counts bytes of the whole shown line so far, not of the piece.
        if (p.ShownEnd != shown.size())
            return "piece " + QByteArray::number(p.RawEnd) + " ends elsewhere";
        rawAt = p.RawEnd;
    }
    // The pieces must cover the raw line to its last byte, the part that was cut off included.
    return rawAt == raw.size() ? shown : "pieces end early";
}

} // namespace

class TestShownPieces : public QObject {
    Q_OBJECT
private slots:
    void piecesMakeTheShownLine_data();
    void piecesMakeTheShownLine();
    void byteDifferences_data();
    void byteDifferences();
    void rowChanges_data();
    void rowChanges();
};

void TestShownPieces::piecesMakeTheShownLine_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("coding");
    const qsizetype bound = qsizetype(kLongestShownLine);
    QTest::newRow("empty") << QByteArray() << false;
    // Mixes whole UTF-8 sequences of two, three and four bytes with a lone E9, a sequence that
    // breaks off after two of its three bytes, and FF, which occurs in no UTF-8 text.
    QTest::newRow("tabs, UTF-8 and stray bytes")
        << QByteArray("\ta\xC3\xA9\xE9\xE2\x82\xAC\xE2\x82 \t\xF0\x9F\x98\x80\xFF") << false;
    QTest::newRow("the same with coding on")
        << QByteArray("\ta\xC3\xA9\xE9\xE2\x82\xAC\xE2\x82 \t\xF0\x9F\x98\x80\xFF") << true;
    QTest::newRow("cut") << QByteArray(bound + 10, 'a') << false;
    // The three-byte sequence starts one byte before the bound and reaches past it, so the cut has
    // to keep clear of its middle.
    QTest::newRow("cut before a sequence")
        << QByteArray(bound - 1, 'a') + "\xE2\x82\xAC" + QByteArray(5, 'b') << false;
}

// Shown piece by piece, a line is what DisplayLine shows of it whole.
void TestShownPieces::piecesMakeTheShownLine() {
    QFETCH(QByteArray, raw);
    QFETCH(bool, coding);
    for (const TCodePagePair& pair : {kWestern, kCyrillic})
        QCOMPARE(Joined(raw, ShownPieces(View(raw), coding, pair), coding, pair),
                 DisplayLine(View(raw), coding, pair));
}

// Both lines of a row look the same when shown and differ at most in their bytes. An empty reason
// means that they count as equal; a reason without marked lines means that only the reason is
// checked.
void TestShownPieces::byteDifferences_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("coding");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<QByteArray>("shownLeft"); // marked
    QTest::addColumn<QByteArray>("shownRight");
    QTest::addColumn<QByteArray>("reason"); // empty: the bytes agree

    // A tab is shown as eight blanks wherever it stands: after "a" there are still eight, not the
    // seven that would lead to the next tab stop.
    const QByteArray blanks(8, ' ');
    QTest::newRow("Latin-1 against UTF-8: the whole line")
        << QByteArray("caf\xE9 ok") << QByteArray("caf\xC3\xA9 ok") << false << false
        << QByteArray("«caf\xC3\xA9 ok»") << QByteArray("«caf\xC3\xA9 ok»")
        << QByteArray("Encoding");
    QTest::newRow("a tab against eight blanks")
        << QByteArray("a\tb") << "a" + blanks + "b" << false << false << "a«" + blanks + "»b"
        << "a«" + blanks + "»b" << QByteArray("TabsAndBlanks");
    QTest::newRow("after two-byte letters the mark does not shift")
        << QByteArray("\xC3\xA9\xC3\xA9 \tx") << "\xC3\xA9\xC3\xA9 " + blanks + "x" << false
        << false << "\xC3\xA9\xC3\xA9 «" + blanks + "»x"
        << "\xC3\xA9\xC3\xA9 «" + blanks + "»x" << QByteArray("TabsAndBlanks");
    // The two code page letters take one byte each in the raw line and two each when shown, so the
    // tab at raw byte 2 is marked at shown bytes 4 to 12.
    QTest::newRow("coding on: the mark after code page letters")
        << QByteArray("\x82\x81\tx") << "\x82\x81" + blanks + "x" << true << false
        << "\xC3\xA9\xC3\xBC«" + blanks + "»x"
        << "\xC3\xA9\xC3\xBC«" + blanks + "»x" << QByteArray("TabsAndBlanks");
    // The trailing blank is ignored as well, so nothing is left to report.
    QTest::newRow("ignore white space: a tab is a blank")
        << QByteArray("a\tb ") << QByteArray("a b") << false << true << QByteArray() << QByteArray()
        << QByteArray();
    QTest::newRow("ignore white space: the encoding still differs")
        << QByteArray("\t\xE9") << QByteArray("\xC3\xA9") << false << true << QByteArray()
        << QByteArray() << QByteArray("Encoding");
    const qsizetype bound = qsizetype(kLongestShownLine);
    // Both lines are shown as the same letters and an ellipsis, since x and y lie behind the cut.
    QTest::newRow("beyond the shown part of a cut line")
        << QByteArray(bound, 'a') + "x" << QByteArray(bound, 'a') + "y" << false << false
        << QByteArray() << QByteArray() << QByteArray("Bytes");
}

void TestShownPieces::byteDifferences() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, coding);
    QFETCH(bool, ignoreWhiteSpace);
    QFETCH(QByteArray, shownLeft);
    QFETCH(QByteArray, shownRight);
    QFETCH(QByteArray, reason);
    const QByteArray l = DisplayLine(View(left), coding, kWestern);
    const QByteArray r = DisplayLine(View(right), coding, kWestern);
    TCompareOptions options;
    options.IgnoreWhiteSpace = ignoreWhiteSpace;
    // The comparison by bytes is for lines whose shown text agrees, so each row is first checked
    // to be such a case.
    QVERIFY(ComputeCharDiff(View(l), View(r), {}, options).Kind == TCharDiffKind::SameText);
    const TCharDiff diff =
        ComputeByteDiff(View(left), View(l), ShownPieces(View(left), coding, kWestern), View(right),
                        View(r), ShownPieces(View(right), coding, kWestern), options);
    if (reason.isEmpty()) {
        QVERIFY(diff.Kind == TCharDiffKind::SameText);
        return;
    }
    QVERIFY(diff.Kind == TCharDiffKind::Changes);
    QCOMPARE(QByteArray(RowDifferenceKey(diff.Reason)), reason);
    // The difference has no place of its own in the shown text, so the mark covers the three bytes
    // of the ellipsis at the end.
    if (reason == "Bytes") { // the ellipsis
        QCOMPARE(diff.Left.size(), size_t(1));
        QCOMPARE(diff.Left[0].End - diff.Left[0].Begin, 3);
        QCOMPARE(diff.Left[0].End, int32_t(l.size()));
        return;
    }
    if (!shownLeft.isEmpty()) {
        QCOMPARE(Marked(l, diff.Left), shownLeft);
        QCOMPARE(Marked(r, diff.Right), shownRight);
    }
}

void TestShownPieces::rowChanges_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("coding");
    QTest::addColumn<QByteArray>("shownLeft"); // marked
    QTest::addColumn<QByteArray>("shownRight");
    QTest::addColumn<QByteArray>("reason");
    const QByteArray blanks(8, ' ');
    // The b is raw byte 2, but the tab before it is shown as eight blanks, so the mark belongs at
    // shown byte 9.
    QTest::newRow("after a tab the mark stands where the letter is shown")
        << QByteArray("\tab = 1;") << QByteArray("\tax = 1;") << false << blanks + "a«b» = 1;"
        << blanks + "a«x» = 1;" << QByteArray("Text");
    // Each 0x82 grows from one byte to two, which moves the c from raw byte 5 to shown byte 7.
    QTest::newRow("after code page letters, coding on")
        << QByteArray("\x82\x82 abc") << QByteArray("\x82\x82 abd") << true
        << QByteArray("\xC3\xA9\xC3\xA9 ab«c»") << QByteArray("\xC3\xA9\xC3\xA9 ab«d»")
        << QByteArray("Text");
    // The shown lines agree, so the result has to come from the bytes, as in byteDifferences.
    QTest::newRow("the same text from other bytes")
        << QByteArray("x\ty") << "x" + blanks + "y" << false << "x«" + blanks + "»y"
        << "x«" + blanks + "»y" << QByteArray("TabsAndBlanks");
    QTest::newRow("equal lines") << QByteArray("same") << QByteArray("same") << false
                                 << QByteArray("same") << QByteArray("same") << QByteArray();
}

// Through the display form: what the panes show, marked where it differs.
void TestShownPieces::rowChanges() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, coding);
    QFETCH(QByteArray, reason);
    const TCharDiff diff = RowChanges(View(left), View(right), coding, kWestern);
    if (reason.isEmpty()) {
        QVERIFY(diff.Kind == TCharDiffKind::SameText);
        return;
    }
    QVERIFY(diff.Kind == TCharDiffKind::Changes);
    QCOMPARE(QByteArray(RowDifferenceKey(diff.Reason)), reason);
    // QTEST compares with the column of the given name in the current row, so these two need no
    // QFETCH.
    QTEST(Marked(DisplayLine(View(left), coding, kWestern), diff.Left), "shownLeft");
    QTEST(Marked(DisplayLine(View(right), coding, kWestern), diff.Right), "shownRight");
}

// Nothing here needs an application object or a window, so the test runs without one.
QTEST_APPLESS_MAIN(TestShownPieces)
#include "test_shown_pieces.moc"
