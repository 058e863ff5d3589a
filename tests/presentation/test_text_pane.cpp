/*
 * Checks TTextPane, a read-only text view built on QScintilla, by driving it through its own calls
 * and through Qt events and then reading back text, rows, marks, caret, scroll position and
 * signals. Tests that need a window on screen get their pane from ShownPane(), which keeps it in
 * FPane until cleanup() drops it; the others build panes on the stack. A slot ending in _data
 * fills the table for the test of the same name. Pane lines and columns count from 1, whereas
 * QScintilla's own positions and the row numbers for insertion count from 0.
 */
#include "Comparison.h"
#include "DisplayText.h"
#include "PaneKeys.h"
#include "TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <Qsci/qscilexercpp.h>
#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

QByteArray NumberedLines(int count, int width = 1) {
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        // The break goes between rows and not after the last one, because a final break would add
        // an empty row and the count would be one too high.
        if (i > 1)
            text += '\n';
        text += "line " + QByteArray::number(i) + ' ' + QByteArray(width, 'x');
    }
    return text;
}

// Sends one wheel event and returns when it has been handled, so the caller can check the scroll
// position at once. The angle is in eighths of a degree: 120 is one notch of a common wheel, and a
// negative y scrolls down.
void SendWheel(QWidget* viewport, QPoint angle) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

} // namespace

// QTest runs the private slots as tests. ShownPane() stands above them as an ordinary private
// method, so it is not taken for a test.
class TestTextPane : public QObject {
    Q_OBJECT

    std::unique_ptr<TTextPane> FPane;

    // Replaces the pane of an earlier call, so the returned reference holds until the next call or
    // until cleanup().
    TTextPane& ShownPane(TTextPane::TScrollBars bars, const QByteArray& text) {
        FPane = std::make_unique<TTextPane>(bars);
        // A small fixed size: ten short lines fit into it, while the long texts of the scrolling
        // tests overflow it.
        FPane->resize(300, 200);
        FPane->SetDisplayText(text);
        FPane->show();
        // Showing is asynchronous, so wait until the window is really there. A timeout gives a
        // warning only and the test goes on with its own checks.
        if (!QTest::qWaitForWindowExposed(FPane.get()))
            qWarning("pane not exposed");
        return *FPane;
    }

private slots:
    // QTest calls this after each test and each table row, also after a failed check, so no shown
    // pane lives on into the next one.
    void cleanup() { FPane.reset(); }

    void formSettings() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::HorizontalOnly, "a");
        QVERIFY(pane.isReadOnly());
        QCOMPARE(pane.marginWidth(0), 22);
        QCOMPARE(pane.marginType(0), QsciScintilla::SymbolMarginColor);
        // Bit n of the mask admits marker number n to the margin, so 0b111 lets through the mark
        // kinds 0, 1 and 2, the ones AddMark() takes in these tests.
        QCOMPARE(pane.marginMarkerMask(0), 0b111);
        // Scintilla has five margins by default. With the other four at width 0 the text starts
        // right after the 22 pixels of margin 0.
        for (int margin = 1; margin < 5; ++margin)
            QCOMPARE(pane.marginWidth(margin), 0);
        QCOMPARE(pane.edgeColumn(), 999);
        QCOMPARE(pane.edgeMode(), QsciScintilla::EdgeLine);
        // SendScintilla() returns a long and QCOMPARE wants the same type on both sides, hence 0L
        // and 1L.
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR), 0L);
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETHSCROLLBAR), 1L);
        QCOMPARE(pane.PaneFont().family(), QStringLiteral("Courier New"));
        // QFontInfo tells the size of the font that was really found, while the family in the line
        // above is the one asked for, which holds even where that font is not installed.
        QCOMPARE(QFontInfo(pane.PaneFont()).pixelSize(), 12);
        // 0UL picks the overload that takes a number; a bare 0 could also be converted to a
        // pointer.
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL) >= 12, true);
        TTextPane both(TTextPane::TScrollBars::Both);
        QCOMPARE(both.SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR), 1L);
    }

    void lineCount_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lines");
        // Scintilla itself reports one line for an empty document, so the pane has to tell "no
        // rows" from "one empty row" on its own.
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one") << QByteArray("a") << 1;
        QTest::newRow("two") << QByteArray("a\nb") << 2;
        // Breaks separate rows, so two breaks with nothing around them make three empty rows.
        QTest::newRow("empty rows") << QByteArray("\n\n") << 3;
        QTest::newRow("utf8") << QByteArray("\xc3\xa4\n\xd0\x96") << 2;
    }
    void lineCount() {
        QFETCH(QByteArray, text);
        QFETCH(int, lines);
        TTextPane pane;
        // An earlier text of three rows, so that anything left over from it would show in the row
        // count or the text.
        pane.SetDisplayText("old\ntext\nhere");
        pane.SetDisplayText(text);
        QCOMPARE(pane.LineCount(), lines);
        QCOMPARE(pane.text().toUtf8(), text);
        QVERIFY(pane.isReadOnly());
    }

    // Rows are what the pane was given and what edits made of them, also
    // where every row is empty.
    void rowsAfterEdits_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("given");
        QTest::addColumn<QByteArray>("replacement"); // for row 1
        QTest::addColumn<int>("inserted");           // empty rows inserted before row 0
        QTest::addColumn<int>("lines");
        QTest::newRow("one line emptied") << QByteArray("x") << 1 << QByteArray("") << 0 << 1;
        // An empty text may stand for one empty row or for none. The bytes are the same, so the
        // row count handed over with them decides.
        QTest::newRow("one empty line filled") << QByteArray() << 1 << QByteArray("x") << 0 << 1;
        QTest::newRow("two lines, first emptied")
            << QByteArray("x\ny") << 2 << QByteArray("") << 0 << 2;
        // The first row put into a pane without rows has to take the count from 0 to 1, not to 2,
        // although the editor has a line there already.
        QTest::newRow("no rows, one inserted") << QByteArray() << 0 << QByteArray() << 1 << 1;
        QTest::newRow("no rows, two inserted") << QByteArray() << 0 << QByteArray() << 2 << 2;
        QTest::newRow("one empty line, one inserted")
            << QByteArray() << 1 << QByteArray() << 1 << 2;
    }
    void rowsAfterEdits() {
        QFETCH(QByteArray, text);
        QFETCH(int, given);
        QFETCH(QByteArray, replacement);
        QFETCH(int, inserted);
        QFETCH(int, lines);
        TTextPane pane;
        pane.SetDisplayText(text, given);
        QCOMPARE(pane.LineCount(), given);
        for (int i = 0; i < inserted; ++i)
            pane.InsertEmptyLine(0);
        // A table row tests either insertion or replacement: where inserted is 0, row 1 is
        // replaced, otherwise the replacement column has no effect.
        if (inserted == 0)
            pane.ReplaceLine(1, replacement);
        QCOMPARE(pane.LineCount(), lines);
    }

    void setCaret_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretCol");
        QTest::newRow("inside") << 2 << 2 << 2 << 2;
        QTest::newRow("after a letter of two bytes") << 3 << 2 << 3 << 2;
        // "abc" has three letters, so the furthest caret column is 4, just behind the last one.
        // Positions out of range are moved to the nearest valid one and do not throw.
        QTest::newRow("beyond the line end") << 1 << 40 << 1 << 4;
        QTest::newRow("beyond the last line") << 9 << 1 << 3 << 1;
        QTest::newRow("before the first") << 0 << 0 << 1 << 1;
    }
    void setCaret() {
        QFETCH(int, line);
        QFETCH(int, col);
        TTextPane pane;
        // The literal is split because a hex escape takes in all hex digits that follow: without
        // the gap, the letter b would become part of \xa4.
        pane.SetDisplayText("abc\nxyz\n\xc3\xa4"
                            "b");
        pane.SetCaret(line, col);
        // QTEST compares with the named column of the current table row, which is why the expected
        // values need no QFETCH.
        QTEST(pane.CaretLine(), "caretLine");
        QTEST(pane.CaretCol(), "caretCol");
    }

    // Whatever the program does to the view itself must not emit the user scroll signals; a pane
    // that follows them would otherwise be moved by program scrolling as well.
    void programScrollIsSilent() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(300, 200));
        // The spies come after ShownPane(), so that signals from the first layout would not be
        // counted.
        QSignalSpy v(&pane, &TTextPane::OnUserVScroll);
        QSignalSpy h(&pane, &TTextPane::OnUserHScroll);
        pane.SetTopLine(50);
        pane.SetLeftChar(12);
        pane.CaretToStart();
        pane.SetTopLine(120);
        pane.SetLeftChar(1500); // beyond every line: the pane still goes there
        pane.SetDisplayText(NumberedLines(300, 200));
        // Set after the text was replaced and read after the wait, so the checks also show that no
        // delayed notification moves the view away again.
        pane.SetTopLine(77);
        pane.SetLeftChar(9);
        QTest::qWait(50); // painting and idle notifications must not count either
        QCOMPARE(v.count(), 0);
        QCOMPARE(h.count(), 0);
        QCOMPARE(pane.TopLine(), 77);
        QCOMPARE(pane.LeftChar(), 9);
        pane.SetLeftChar(1500);
        QCOMPARE(pane.LeftChar(), 1500);
    }

    void anyLineCanBeTheTopLine() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(10));
        pane.SetTopLine(8); // the window has room for more than ten lines
        QCOMPARE(pane.TopLine(), 8);
        // By default Scintilla stops once the last line reaches the bottom of the window. Here the
        // limits are the lines themselves: 50 becomes 10, the last line, and -3 becomes 1.
        pane.SetTopLine(50);
        QCOMPARE(pane.TopLine(), 10);
        pane.SetTopLine(-3);
        QCOMPARE(pane.TopLine(), 1);
    }

    // Scrolling by bar, wheel or key gives one signal for each action, however many lines it
    // moves, and only in the direction that moved.
    void userScrollIsReported() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(300, 200));
        pane.SetTopLine(10);
        QSignalSpy v(&pane, &TTextPane::OnUserVScroll);
        QSignalSpy h(&pane, &TTextPane::OnUserHScroll);

        // triggerAction() does what a click on the bar's arrow does, and a single step is one
        // line: 10 becomes 11.
        pane.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(v.count(), 1);
        QCOMPARE(pane.TopLine(), 11);
        pane.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(h.count(), 1);
        QVERIFY(pane.LeftChar() > 1);
        // Whole columns only, so that a pane following LeftChar lines up.
        const long x = pane.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET);
        // The offset is in pixels and 32 is the number of Scintilla's default style, so the
        // divisor is the width of one space. With a space of 7 pixels, offsets such as 7 or 14
        // pass and 10 fails.
        QCOMPARE(x % pane.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 32UL, " "), 0L);

        SendWheel(pane.viewport(), QPoint(0, -120));
        QCOMPARE(v.count(), 2);
        // One notch moves by the number of lines set in the system. With the usual 3, the top line
        // goes from 11 to 14, still with a single signal.
        QCOMPARE(pane.TopLine(), 11 + QApplication::wheelScrollLines());

        // Ctrl+Down scrolls the view, so it counts as user scrolling too; the horizontal count
        // must stay at 1.
        QTest::keyClick(&pane, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(v.count(), 3);
        QCOMPARE(h.count(), 1);
    }

    void wheelScrollsWithoutVerticalBar() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::HorizontalOnly, NumberedLines(300));
        QSignalSpy v(&pane, &TTextPane::OnUserVScroll);
        SendWheel(pane.viewport(), QPoint(0, -240));
        QCOMPARE(pane.TopLine(), 1 + 2 * QApplication::wheelScrollLines());
        QCOMPARE(v.count(), 1);
        SendWheel(pane.viewport(), QPoint(0, 240));
        QCOMPARE(pane.TopLine(), 1);
    }

    // SelectionLines() gives the first and last row touched by the selection, smaller number
    // first, whichever end the caret is at.
    void selectionLines_data() {
        QTest::addColumn<int>("anchorLine");
        QTest::addColumn<int>("anchorIndex");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretIndex");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // 0-based editor positions in, 1-based pane lines out.
        QTest::newRow("caret only") << 2 << 3 << 2 << 3 << 3 << 3;
        QTest::newRow("forward") << 1 << 2 << 4 << 3 << 2 << 5;
        QTest::newRow("backward") << 4 << 3 << 1 << 2 << 2 << 5;
        QTest::newRow("end in column 1") << 1 << 2 << 3 << 0 << 2 << 4;
        QTest::newRow("backward, anchor in column 1") << 3 << 0 << 1 << 2 << 2 << 4;
        QTest::newRow("inside one line") << 2 << 1 << 2 << 4 << 3 << 3;
    }
    void selectionLines() {
        QFETCH(int, anchorLine);
        QFETCH(int, anchorIndex);
        QFETCH(int, caretLine);
        QFETCH(int, caretIndex);
        TTextPane pane;
        pane.SetDisplayText(NumberedLines(6));
        pane.setSelection(anchorLine, anchorIndex, caretLine, caretIndex);
        // Rows count from 1, so a 0 left in either variable would show that SelectionLines() did
        // not set it.
        int first = 0;
        int last = 0;
        pane.SelectionLines(first, last);
        QTEST(first, "first");
        QTEST(last, "last");
    }

    void caretPosition() {
        TTextPane pane;
        pane.SetDisplayText("abc\n\xc3\xa4\xc3\xb6z\nq");
        // Index 2 is behind two letters of two bytes each: column 3 in characters, where counting
        // bytes would give 5.
        pane.setCursorPosition(1, 2);
        QCOMPARE(pane.CaretLine(), 2);
        QCOMPARE(pane.CaretCol(), 3); // characters, not bytes
        pane.CaretToStart();
        QCOMPARE(pane.CaretLine(), 1);
        QCOMPARE(pane.CaretCol(), 1);
    }

    // Replacing a row changes its text alone: the number of rows, the mark on it and the read-only
    // state stay, even when the new text is empty.
    void replaceLineKeepsRows() {
        TTextPane pane;
        pane.SetDisplayText("a\nb\nc");
        pane.AddMark(2, 0);
        pane.ReplaceLine(2, "x \xc3\xa4 y");
        pane.ReplaceLine(1, "");
        pane.ReplaceLine(3, "last");
        QCOMPARE(pane.text().toUtf8(), QByteArray("\nx \xc3\xa4 y\nlast"));
        QCOMPARE(pane.LineCount(), 3);
        QVERIFY(pane.isReadOnly());
        QCOMPARE(pane.MarkAt(2), 0);
        // A break inside the replacement would turn one row into two and shift the rows below, so
        // both LF and CR are refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pane.ReplaceLine(2, "two\nlines"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, pane.ReplaceLine(2, "cr\r"));
        // The text has rows 1 to 3. Unlike SetCaret(), ReplaceLine() does not move a bad line
        // number to the nearest row but throws.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ReplaceLine(4, "x"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.ReplaceLine(0, "x"));
        QCOMPARE(pane.LineCount(), 3);
    }

    void insertEmptyLine_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("result");
        // The number tells how many rows stay above the new one: 0 puts it at the top, and 2, the
        // row count of "a\\nb", puts it after the end, where the final break opens the empty row.
        QTest::newRow("top") << 0 << QByteArray("\na\nb");
        QTest::newRow("middle") << 1 << QByteArray("a\n\nb");
        QTest::newRow("after the end") << 2 << QByteArray("a\nb\n");
    }
    void insertEmptyLine() {
        QFETCH(int, row);
        TTextPane pane;
        pane.SetDisplayText("a\nb");
        pane.InsertEmptyLine(row);
        QTEST(pane.text().toUtf8(), "result");
        QCOMPARE(pane.LineCount(), 3);
        QVERIFY(pane.isReadOnly());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.InsertEmptyLine(5));
    }

    void marks() {
        TTextPane pane;
        pane.SetDisplayText(NumberedLines(10));
        pane.AddMark(2, 0);
        pane.AddMark(5, 1);
        // One call puts the same kind of mark on several lines. Together with the two single marks
        // this makes five.
        pane.AddMarks({7, 8, 9}, 2);
        QCOMPARE(pane.MarkCount(), 5);
        QCOMPARE(pane.MarkAt(2), 0);
        QCOMPARE(pane.MarkAt(5), 1);
        QCOMPARE(pane.MarkAt(8), 2);
        // -1 stands for a line without a mark, since 0 is a valid kind.
        QCOMPARE(pane.MarkAt(3), -1);

        QVERIFY(pane.RemoveMark(5));
        // The result tells whether there was a mark to take away, so the second call on the same
        // line gives false.
        QVERIFY(!pane.RemoveMark(5));
        QCOMPARE(pane.MarkAt(5), -1);
        QCOMPARE(pane.MarkCount(), 4);

        // Two marks on one line: one removal takes one of them.
        pane.AddMark(3, 1);
        pane.AddMark(3, 0);
        QVERIFY(pane.RemoveMark(3));
        // Which of the two marks goes first is left open here; the check only asks that one is
        // still there.
        QVERIFY(pane.MarkAt(3) >= 0);
        QVERIFY(pane.RemoveMark(3));
        QCOMPARE(pane.MarkAt(3), -1);

        pane.AddMark(11, 0); // the text has no line 11
        pane.AddMark(0, 0);
        QCOMPARE(pane.MarkCount(), 4);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.AddMark(1, 3));

        pane.ClearMarks();
        QCOMPARE(pane.MarkCount(), 0);
        QCOMPARE(pane.MarkAt(2), -1);
    }

    void marksKeepTheirLinesWhenTextIsReplaced() {
        TTextPane pane;
        pane.SetDisplayText(NumberedLines(10));
        pane.AddMark(3, 0);
        pane.AddMark(9, 1);
        pane.SetDisplayText(NumberedLines(5));
        QCOMPARE(pane.MarkAt(3), 0);
        QCOMPARE(pane.MarkAt(1), -1);
        QCOMPARE(pane.MarkCount(), 1); // line 9 is gone
    }

    void marksFollowInsertedRows() {
        TTextPane pane;
        pane.SetDisplayText("a\nb\nc");
        pane.AddMark(2, 0);
        pane.InsertEmptyLine(1);
        pane.AddMark(2, 1);
        QCOMPARE(pane.MarkAt(2), 1);
        QCOMPARE(pane.MarkAt(3), 0);
        QCOMPARE(pane.MarkCount(), 2);
    }

    // One pass of insertions gives what inserting the rows one at a time
    // gives: the same text, the marks moved with their rows; block by block
    // and written anew alike.
    void emptyRowsInOnePass_data() {
        // Row numbers count the rows put in before them, so they are positions in the finished
        // text. For a, b, c, d the rows 1, 2, 3, 5, 7 give a, three empty rows, b, an empty row,
        // c, an empty row, d.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<TTextPane::TRowEdit>("how");
        for (const auto how : {TTextPane::TRowEdit::ByBlocks, TTextPane::TRowEdit::Rewrite}) {
            const char* name = how == TTextPane::TRowEdit::ByBlocks ? "by blocks: " : "rewrite: ";
            const auto add = [name](const char* what) -> QTestData& {
                // newRow() copies the name, so the temporary QByteArray may go at the end of the
                // statement.
                return QTest::newRow((QByteArray(name) + what).constData());
            };
            add("top") << QByteArray("a\nb\nc") << QList<int>{0} << how;
            add("blocks and single rows")
                << QByteArray("a\nb\nc\nd") << QList<int>{1, 2, 3, 5, 7} << how;
            add("block at the end") << QByteArray("a\nb") << QList<int>{2, 3, 4} << how;
            add("every other row") << QByteArray("a\nb\nc") << QList<int>{0, 2, 4} << how;
            add("into an empty line") << QByteArray("") << QList<int>{0, 1} << how;
            add("after an empty last row") << QByteArray("a\n") << QList<int>{1, 3} << how;
        }
    }
    void emptyRowsInOnePass() {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, rows);
        QFETCH(TTextPane::TRowEdit, how);
        TTextPane single, bulk;
        for (TTextPane* pane : {&single, &bulk}) {
            pane->SetDisplayText(text, 1);
            pane->AddMark(1, 0);
            pane->AddMark(2, 1);
        }
        // The rows go in from top to bottom, because each number already allows for those above
        // it; another order would give another text.
        for (int row : rows)
            single.InsertEmptyLine(row);
        const std::vector<int32_t> all(rows.begin(), rows.end());
        QCOMPARE(bulk.InsertEmptyRows(all, {}, how), all.size());
        QCOMPARE(bulk.text(), single.text());
        QCOMPARE(bulk.LineCount(), single.LineCount());
        for (int line = 1; line <= single.LineCount(); ++line)
            QCOMPARE(bulk.MarkAt(line), single.MarkAt(line));
        QCOMPARE(bulk.MarkCount(), single.MarkCount());
        QVERIFY(bulk.isReadOnly());

        // Removal takes the same list as insertion, plus how many of its rows were really put in.
        // Text and marks must come back to where they were.
        bulk.RemoveEmptyRows(all, all.size(), how);
        QCOMPARE(bulk.text().toUtf8(), text);
        QCOMPARE(bulk.MarkAt(1), 0);
        QCOMPARE(bulk.MarkAt(2), text.contains('\n') ? 1 : -1);
    }

    // On the filler rows of real comparisons, writing the text anew gives
    // the panes, marks, caret and top line that putting the rows in block by
    // block gives, and the aligned display text; taking them out again gives
    // back the plain panes.
    void emptyRowsRewrittenAsByBlocks() {
        // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
        std::mt19937 random(19);
        const auto text = [&random](int lines) {
            std::string bytes;
            // With only four different letters many lines are equal by chance, which gives
            // comparisons with both matches and gaps.
            for (int i = 0; i < lines; ++i)
                bytes += std::string(1, char('a' + random() % 4)) + "\n";
            return SplitLines(bytes);
        };
        const TCodePagePair pair{};
        // The round number varies the case as well: in odd rounds the caret goes to column 2, and
        // in rounds 0, 3, 6 and so on the kept text is released before the rows are taken out.
        for (int round = 0; round < 150; ++round) {
            TComparisonState state;
            // At least one line on each side, since the caret and top line below are drawn modulo
            // the line count, which must not be 0.
            state.FLeftLines = text(int(random() % 40) + 1);
            state.FRightLines = text(int(random() % 40) + 1);
            // The filler rows come from the program's own comparison: MatchRuns() is given both
            // texts and the fragment list, and FinishComparison() then returns the plan with the
            // fillers of either side.
            QVERIFY(MatchRuns(state.FLeftLines, state.FRightLines, state.FFrags, nullptr));
            const TAlignPlan plan = FinishComparison(state);
            for (const bool left : {true, false}) {
                const TLineList& lines = left ? state.FLeftLines : state.FRightLines;
                const std::vector<TSyncLine>& sync = left ? state.FLeftSync : state.FRightSync;
                const std::vector<int32_t>& fillers = left ? plan.LeftFillers : plan.RightFillers;
                const TDisplayText plain = BuildDisplayText(lines, nullptr, false, pair);
                TTextPane byBlocks, rewritten;
                const int lineCount = lines.Count();
                const int caret = int(random() % unsigned(lineCount)) + 1;
                const int top = int(random() % unsigned(lineCount)) + 1;
                // Both panes get the same text, mark, caret and top line, so a later difference
                // can only come from the way the rows are put in or taken out.
                for (TTextPane* pane : {&byBlocks, &rewritten}) {
                    pane->resize(200, 60);
                    pane->SetDisplayText(plain.Text, plain.RowCount);
                    pane->AddMark(caret, 0);
                    pane->SetCaret(caret, 1 + round % 2);
                    pane->SetTopLine(top);
                }
                byBlocks.InsertEmptyRows(fillers, {}, TTextPane::TRowEdit::ByBlocks);
                rewritten.InsertEmptyRows(fillers, {}, TTextPane::TRowEdit::Rewrite);
                QCOMPARE(rewritten.text(), byBlocks.text());
                // A check against a third source: the text built directly with the sync lines must
                // equal the plain text with the filler rows put in afterwards. Comparing the two
                // panes alone would miss an error they share.
                QCOMPARE(rewritten.text().toUtf8(),
                         BuildDisplayText(lines, &sync, false, pair).Text);
                // QVERIFY2 returns from this lambda only, so a failure is recorded but the round
                // goes on. The text in when tells which stage failed.
                const auto same = [&](const char* when) {
                    QVERIFY2(rewritten.LineCount() == byBlocks.LineCount(), when);
                    for (int line = 1; line <= byBlocks.LineCount(); ++line)
                        QVERIFY2(rewritten.MarkAt(line) == byBlocks.MarkAt(line), when);
                    QVERIFY2(rewritten.MarkCount() == byBlocks.MarkCount(), when);
                    QVERIFY2(rewritten.CaretLine() == byBlocks.CaretLine(), when);
                    QVERIFY2(rewritten.CaretCol() == byBlocks.CaretCol(), when);
                    QVERIFY2(rewritten.TopLine() == byBlocks.TopLine(), when);
                };
                same("aligned");
                // Taken out again from the text kept from before, or written anew.
                if (round % 3 == 0)
                    rewritten.ReleaseKeptText();
                byBlocks.RemoveEmptyRows(fillers, fillers.size(), TTextPane::TRowEdit::ByBlocks);
                rewritten.RemoveEmptyRows(fillers, fillers.size(), TTextPane::TRowEdit::Rewrite);
                QCOMPARE(rewritten.text().toUtf8(), plain.Text);
                QCOMPARE(byBlocks.text().toUtf8(), plain.Text);
                same("plain again");
            }
        }
    }

    // A stop between blocks leaves the rows so far, which can be taken out.
    void emptyRowsStopBetweenBlocks() {
        TTextPane pane;
        pane.SetDisplayText("a\nb\nc\nd");
        // Neighbouring numbers form a block, so these are the blocks 1 and 2, then 4, then 6. The
        // callback says yes once and no the second time, which leaves row 6 out.
        const std::vector<int32_t> rows{1, 2, 4, 6};
        int asked = 0;
        const size_t done = pane.InsertEmptyRows(rows, [&asked] { return ++asked < 2; });
        QCOMPARE(done, size_t(3)); // the block 1, 2 and the row 4
        QCOMPARE(pane.text().toUtf8(), QByteArray("a\n\n\nb\n\nc\nd"));
        // The returned count has to be passed on, not the size of the list: row 6 was not put in,
        // so nothing may be removed for it.
        pane.RemoveEmptyRows(rows, done);
        QCOMPARE(pane.text().toUtf8(), QByteArray("a\nb\nc\nd"));
        // Row 9 lies beyond the text, and a row number given twice is refused as well: the list
        // has to ascend.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.InsertEmptyRows({9}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pane.InsertEmptyRows({2, 2}));
    }

    // Written anew, a stop leaves the text as it was, with no row put in,
    // and so does a bad row; the pane is read-only and takes text as before.
    void emptyRowsStopWhileRewriting() {
        // Enough lines for the callback to be asked more than once during a single rewrite; the
        // check for asked == 2 depends on that.
        constexpr int kLines = 100000;
        QByteArray text;
        for (int i = 0; i < kLines; ++i)
            text += i == 0 ? "x" : "\nx";
        std::vector<int32_t> rows;
        // One empty row after each line: for three lines this would be 1, 3 and 5, here it runs to
        // 199999.
        for (int32_t row = 1; row < 2 * kLines; row += 2)
            rows.push_back(row);
        TTextPane pane;
        pane.SetDisplayText(text);
        pane.SetCaret(7, 1);
        pane.SetTopLine(5);
        int asked = 0;
        QCOMPARE(pane.InsertEmptyRows(
                     rows, [&asked] { return ++asked < 2; }, TTextPane::TRowEdit::Rewrite),
                 size_t(0));
        QVERIFY(asked == 2);
        QVERIFY(pane.text().toUtf8() == text);
        QCOMPARE(pane.CaretLine(), 7);
        QCOMPARE(pane.TopLine(), 5);
        QVERIFY(pane.isReadOnly());
        // The bad number comes last, after two that fit, so the text must stay whole even when the
        // fault turns up with the work under way.
        QVERIFY_THROWS_EXCEPTION(
            std::out_of_range,
            pane.InsertEmptyRows({1, 3, kLines + 5}, {}, TTextPane::TRowEdit::Rewrite));
        QVERIFY(pane.text().toUtf8() == text);
        // After a stop and an exception the same pane must still take the complete list.
        QCOMPARE(pane.InsertEmptyRows(rows, {}, TTextPane::TRowEdit::Rewrite), rows.size());
        QVERIFY(pane.isReadOnly());
        // Row 2 is the first of the inserted rows, so the text now begins with x, a break and the
        // new letter: three characters, though four bytes.
        pane.ReplaceLine(2, QString::fromUtf8("ü").toUtf8());
        QCOMPARE(pane.text().left(3), QString::fromUtf8("x\nü"));
    }

    void fillInPieces_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("rows");
        // The pieces break off inside a word and between the two bytes of one letter, so Append()
        // cannot count on whole lines or whole characters. An empty piece is allowed too.
        QTest::newRow("lines split anywhere")
            << QList<QByteArray>{"line 1\nli", "ne 2\n", "", "\xc3", "\xa4"} << 3 << 3;
        QTest::newRow("one empty line") << QList<QByteArray>{""} << 1 << 1;
        QTest::newRow("no lines") << QList<QByteArray>{} << 0 << 0;
    }
    void fillInPieces() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, lineCount);
        TTextPane pane;
        pane.SetDisplayText(NumberedLines(5));
        pane.AddMark(2, 0);
        pane.AddMark(5, 1);
        {
            // The inner block ends the life of the fill before the checks, which expect a
            // read-only pane that repaints again.
            TTextPane::TFill fill(pane, 4);
            for (const QByteArray& piece : pieces)
                fill.Append(std::string_view(piece.constData(), size_t(piece.size())));
            // The line count is handed over because the text cannot tell one empty row from no
            // rows: both are empty.
            fill.Finish(lineCount);
        }
        QCOMPARE(pane.text().toUtf8(), pieces.join());
        QTEST(pane.LineCount(), "rows");
        QVERIFY(pane.isReadOnly());
        QVERIFY(!pane.RepaintSuspended());
        // The marks keep their lines where the new text has them.
        QCOMPARE(pane.MarkAt(2), pane.LineCount() >= 2 ? 0 : -1);
        QCOMPARE(pane.MarkAt(5), -1);
    }

    // The pane draws the marks itself: an image on a marked row in view, the
    // plain gutter elsewhere, also after scrolling.
    void marksAreDrawnOnTheirRows() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(40));
        const int height = int(pane.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        pane.AddMark(3, 0);
        pane.AddMark(12, 1);
        // The colours in the middle of a row's gutter, left to right.
        const auto gutter = [&pane, height](int line) {
            // grab() draws the viewport afresh into an image, so the colours are those the pane
            // paints in its present state.
            const QImage shot = pane.viewport()->grab().toImage();
            const int y = (line - pane.TopLine()) * height + height / 2;
            QList<QRgb> colours;
            for (int x = 0; x < 22; ++x)
                colours << shot.pixel(x, y);
            return colours;
        };
        // Looks for any pixel with far more red than green, so the test does not depend on the
        // exact colours of the image.
        const auto reddish = [](const QList<QRgb>& colours) {
            return std::any_of(colours.begin(), colours.end(),
                               [](QRgb c) { return qRed(c) > qGreen(c) + 100; });
        };
        // Row 6 has no mark. Its gutter must be of one colour and then serves as the pattern for
        // rows without an image.
        const QList<QRgb> plain = gutter(6);
        QVERIFY(std::all_of(plain.begin(), plain.end(), [&](QRgb c) { return c == plain[0]; }));
        QVERIFY(reddish(gutter(3))); // the red warning
        QVERIFY(gutter(12) != plain && !reddish(gutter(12)));
        pane.SetTopLine(10);
        QCOMPARE(gutter(10), plain);
        QVERIFY(gutter(12) != plain);
        QVERIFY(pane.RemoveMark(12));
        QCOMPARE(gutter(12), plain);
    }

    void copyKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("copies");
        QTest::newRow("Ctrl+Ins") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
        QTest::newRow("Shift+Del cuts nothing")
            << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+X cuts nothing") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
    }
    void copyKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, copies);
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, "alpha\nbeta\ngamma");
        pane.setFocus();
        // Known contents, so that a key that copies nothing can be told from one that does.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // From behind "al" in the first row to behind "be" in the second, which is the text
        // expected below.
        pane.setSelection(0, 2, 1, 2);
        QTest::keyClick(&pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::clipboard()->text(),
                 copies ? QStringLiteral("pha\nbe") : QStringLiteral("before"));
        QCOMPARE(pane.text(), QStringLiteral("alpha\nbeta\ngamma"));
    }

    // These keys edit or insert in many editors. Beside the text, the caret and the marks must
    // stay as they are, since a key can leave the text alone and still move the caret.
    void editingKeysChangeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const auto row = [](const char* name, int key, Qt::KeyboardModifiers mods) {
            QTest::newRow(name) << key << int(mods);
        };
        row("letter", Qt::Key_Q, Qt::NoModifier);
        row("Shift+letter", Qt::Key_Q, Qt::ShiftModifier);
        row("space", Qt::Key_Space, Qt::NoModifier);
        row("Del", Qt::Key_Delete, Qt::NoModifier);
        row("Backspace", Qt::Key_Backspace, Qt::NoModifier);
        row("Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier);
        row("Enter", Qt::Key_Return, Qt::NoModifier);
        row("Ctrl+M", Qt::Key_M, Qt::ControlModifier);
        row("Ctrl+V", Qt::Key_V, Qt::ControlModifier);
        row("Shift+Ins", Qt::Key_Insert, Qt::ShiftModifier);
        row("Ctrl+Y", Qt::Key_Y, Qt::ControlModifier);
        row("Ctrl+Shift+Y", Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        row("Ctrl+T", Qt::Key_T, Qt::ControlModifier);
        row("Ctrl+Shift+I", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        row("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier);
        row("Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier);
        row("Ctrl+N", Qt::Key_N, Qt::ControlModifier);
        row("Ctrl+1", Qt::Key_1, Qt::ControlModifier);
        row("Ctrl+Shift+1", Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        row("Tab", Qt::Key_Tab, Qt::NoModifier);
    }
    void editingKeysChangeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, "alpha\nbeta\ngamma");
        pane.setFocus();
        pane.setCursorPosition(1, 2);
        QTest::keyClick(&pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pane.text(), QStringLiteral("alpha\nbeta\ngamma"));
        QCOMPARE(pane.CaretLine(), 2);
        QCOMPARE(pane.CaretCol(), 3);
        QCOMPARE(pane.MarkCount(), 0);
    }

    void navigationKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("selects");
        // The caret starts on line 20, column 4 with line 10 at the top.
        const auto row = [](const char* name, int key, Qt::KeyboardModifiers mods, int line,
                            int col, bool selects) {
            QTest::newRow(name) << key << int(mods) << line << col << selects;
        };
        row("Down", Qt::Key_Down, Qt::NoModifier, 21, 4, false);
        row("Shift+Up", Qt::Key_Up, Qt::ShiftModifier, 19, 4, true);
        row("Ctrl+Shift+Up is not bound", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 20,
            4, false);
        row("Ctrl+Shift+Down is not bound", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier,
            20, 4, false);
        row("Alt+Shift+Right is not bound", Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, 20,
            4, false);
        row("Right", Qt::Key_Right, Qt::NoModifier, 20, 5, false);
        row("Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, 20, 6, false);
        row("Ctrl+Shift+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 20, 1, true);
        row("Home", Qt::Key_Home, Qt::NoModifier, 20, 1, false);
        row("Shift+End", Qt::Key_End, Qt::ShiftModifier, 20, 10, true);
        row("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1, 1, false);
        row("Ctrl+End", Qt::Key_End, Qt::ControlModifier, 100, 11, false);
        // Ctrl+PgUp goes to the first visible line, 10, and keeps the column; the view need not
        // scroll for it.
        row("Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 10, 4, false);
        row("Ctrl+Shift+PgUp", Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, 10, 4,
            true);
        row("F5 is not bound", Qt::Key_F5, Qt::NoModifier, 20, 4, false);
        row("Ctrl+L is not bound", Qt::Key_L, Qt::ControlModifier, 20, 4, false);
    }
    void navigationKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(100));
        pane.setFocus();
        pane.SetTopLine(10);
        pane.setCursorPosition(19, 3);
        // Up and down moves aim at a remembered horizontal position. This makes the present one,
        // column 4, the remembered one, so that Down arrives in column 4 again.
        pane.SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
        QTest::keyClick(&pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(pane.CaretLine(), "line");
        QTEST(pane.CaretCol(), "col");
        QTEST(pane.hasSelectedText(), "selects");
        QCOMPARE(pane.text().toUtf8(), NumberedLines(100));
    }

    void pageBottomKeepsColumn() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(100));
        pane.setFocus();
        pane.SetTopLine(10);
        pane.setCursorPosition(19, 3);
        QTest::keyClick(&pane, Qt::Key_PageDown, Qt::ControlModifier);
        // The last line that fits depends on the font height, so it is worked out here and cannot
        // stand in the table above. With 13 lines on screen it would be 10 + 13 - 1 = 22.
        const int lastVisible =
            10 + int(pane.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)) - 1;
        QCOMPARE(pane.CaretLine(), lastVisible);
        QCOMPARE(pane.CaretCol(), 4);
        QCOMPARE(pane.TopLine(), 10);
    }

    void selectAllKey() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, "ab\ncd");
        pane.setFocus();
        QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(pane.selectedText(), QStringLiteral("ab\ncd"));
        // The caret ends behind the last letter, at the end of the selection and not at its start.
        QCOMPARE(pane.CaretLine(), 2);
        QCOMPARE(pane.CaretCol(), 3);
    }

    // The caret goes to the end and the view follows it, silently: the
    // other pane must not scroll along.
    void selectWholeTextShowsTheEnd() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(300));
        QSignalSpy v(&pane, &TTextPane::OnUserVScroll);
        pane.SelectWholeText();
        // Lets painting and delayed notifications happen first, as a scroll signal might come only
        // with them.
        QTest::qWait(50);
        QCOMPARE(pane.SelectedDisplayText(), QString::fromLatin1(NumberedLines(300)));
        QCOMPARE(pane.CaretLine(), 300);
        // The exact top line depends on how many rows the window holds, so only a place near the
        // end is asked for.
        QVERIFY(pane.TopLine() > 250);
        QCOMPARE(v.count(), 0);
    }

    void emptyPaneSelectsAndCopiesNothing() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, "");
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // With nothing to select, copying must leave the clipboard alone and not overwrite it with
        // an empty text.
        pane.SelectWholeText();
        QVERIFY(!pane.hasSelectedText());
        pane.CopySelection();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void keySignalsSurroundTheMove() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(10));
        pane.setFocus();
        int lineAtDown = 0;
        int lineAtUp = 0;
        connect(&pane, &TTextPane::OnKeyDown, this, [&] { lineAtDown = pane.CaretLine(); });
        connect(&pane, &TTextPane::OnKeyUp, this, [&] { lineAtUp = pane.CaretLine(); });
        QTest::keyClick(&pane, Qt::Key_Down);
        QCOMPARE(lineAtDown, 1);
        QCOMPARE(lineAtUp, 2);
    }

    void shortcutsComeFirst() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, "ab");
        // Qt sends this event to the focused widget before it tries shortcuts; accepting it would
        // claim the key. The pane handles Ctrl+A itself, yet leaves the event unaccepted so that a
        // shortcut of the window goes first.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(&pane, &override);
        QVERIFY(!override.isAccepted());
    }

    void mouseSignals() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(10));
        QSignalSpy down(&pane, &TTextPane::OnMouseDown);
        QSignalSpy up(&pane, &TTextPane::OnMouseUp);
        int lineAtDown = 0;
        connect(&pane, &TTextPane::OnMouseDown, this, [&] { lineAtDown = pane.CaretLine(); });
        const int lineHeight = int(pane.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(60, lineHeight * 3 + 2));
        QCOMPARE(down.count(), 1);
        QCOMPARE(up.count(), 1);
        QCOMPARE(lineAtDown, 4); // the caret is placed before the signal
    }

    void focusSignalsIgnorePopupsAndOtherWindows() {
        TTextPane pane;
        QSignalSpy in(&pane, &TTextPane::OnEnter);
        QSignalSpy out(&pane, &TTextPane::OnExit);
        // Sends the events directly, because the reason decides the outcome and real focus changes
        // would depend on the window system.
        const auto send = [&](QEvent::Type type, Qt::FocusReason reason) {
            QFocusEvent event(type, reason);
            QApplication::sendEvent(&pane, &event);
        };
        send(QEvent::FocusIn, Qt::ActiveWindowFocusReason); // the window's first focus
        QCOMPARE(in.count(), 1);
        // An open popup or another active window does not count as leaving the pane, so the return
        // from it is no new entry either. Both counts stay as they were.
        send(QEvent::FocusOut, Qt::PopupFocusReason);
        send(QEvent::FocusIn, Qt::PopupFocusReason);
        send(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 0);
        // A click elsewhere is a real exit, so the next focus counts as an entry again, whatever
        // its reason.
        send(QEvent::FocusOut, Qt::MouseFocusReason);
        QCOMPARE(out.count(), 1);
        send(QEvent::FocusIn, Qt::TabFocusReason);
        QCOMPARE(in.count(), 2);
    }

    void repaintLockResumesOnException() {
        TTextPane pane;
        try {
            TRepaintLock outer(pane);
            {
                // Locks can be nested: the end of the inner one must not turn repainting on while
                // the outer one still holds.
                TRepaintLock inner(pane);
                QVERIFY(pane.RepaintSuspended());
            }
            QVERIFY(pane.RepaintSuspended());
            QVERIFY(!pane.updatesEnabled());
            // Leaves the block by an exception, so it is the destructor of the outer lock that has
            // to resume repainting.
            throw std::runtime_error("interrupted");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!pane.RepaintSuspended());
        QVERIFY(pane.updatesEnabled());
        pane.ResumeRepaint(); // an extra resume is harmless
        QVERIFY(!pane.RepaintSuspended());
    }

    void highlighterKeepsLook() {
        TTextPane pane;
        pane.SetDisplayText("int main() {}\n// note");
        pane.AddMark(1, 0);
        pane.SetPaneFont(QStringLiteral("Liberation Mono"), 14);
        QsciLexerCPP cpp;
        QFont bold = cpp.font(QsciLexerCPP::Keyword);
        // Bold belongs to the lexer's own look for keywords. The pane puts its family and size on
        // the lexer's fonts but must keep such traits.
        bold.setBold(true);
        cpp.setFont(bold, QsciLexerCPP::Keyword);
        pane.SetHighlighter(&cpp);
        QCOMPARE(cpp.font(QsciLexerCPP::Keyword).family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(cpp.font(QsciLexerCPP::Comment).pointSize(), 14);
        QVERIFY(cpp.font(QsciLexerCPP::Keyword).bold());
        QCOMPARE(pane.MarkAt(1), 0);
        QCOMPARE(pane.marginWidth(0), 22);
        QCOMPARE(pane.SendScintilla(QsciScintillaBase::SCI_GETSELALPHA), 256L); // opaque selection

        // A change of the pane font must also reach the lexer already in use, again without losing
        // bold.
        pane.SetPaneFont(QStringLiteral("DejaVu Sans Mono"), 10);
        QCOMPARE(cpp.font(QsciLexerCPP::Keyword).family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(cpp.font(QsciLexerCPP::Keyword).pointSize(), 10);
        QVERIFY(cpp.font(QsciLexerCPP::Keyword).bold());

        // Without a lexer the pane goes on with the font set last, and its marks and gutter stay.
        pane.SetHighlighter(nullptr);
        QVERIFY(!pane.Highlighter());
        QCOMPARE(pane.PaneFont().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(pane.PaneFont().pointSize(), 10);
        QCOMPARE(pane.MarkAt(1), 0);
        QCOMPARE(pane.marginWidth(0), 22);
    }

    // A lexer taken on over a shown text leaves what the user sees and has
    // chosen as it was, and styles no more than is shown.
    void highlighterKeepsTextViewAndMarks() {
        TTextPane& pane = ShownPane(TTextPane::TScrollBars::Both, NumberedLines(400, 300));
        pane.AddMark(2, 0);
        pane.AddMark(250, 1);
        pane.SetTopLine(200);
        pane.SetLeftChar(30);
        pane.SendScintilla(QsciScintillaBase::SCI_SETANCHOR,
                           pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 209UL));
        pane.SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS,
                           pane.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 204UL) + 3);
        const QString text = pane.text();
        // The spies are in place before the lexer is set, so any scrolling it caused would be
        // counted.
        QSignalSpy vertical(&pane, &TTextPane::OnUserVScroll);
        QSignalSpy horizontal(&pane, &TTextPane::OnUserHScroll);
        QsciLexerCPP cpp;
        pane.SetHighlighter(&cpp);
        QCOMPARE(pane.text(), text);
        QCOMPARE(pane.LineCount(), 400);
        QCOMPARE(pane.MarkCount(), 2);
        QCOMPARE(pane.MarkAt(2), 0);
        QCOMPARE(pane.MarkAt(250), 1);
        QCOMPARE(pane.TopLine(), 200);
        QCOMPARE(pane.LeftChar(), 30);
        QCOMPARE(pane.CaretLine(), 205);
        QCOMPARE(pane.CaretCol(), 4);
        int first = 0, last = 0;
        pane.SelectionLines(first, last);
        QCOMPARE(first, 205);
        QCOMPARE(last, 210);
        QVERIFY(vertical.isEmpty() && horizontal.isEmpty());
        // Styling has not reached the end of the text: the rest waits until it is shown, which
        // keeps taking on a lexer quick for long texts.
        QVERIFY(pane.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) <
                pane.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        // Setting the lexer must not leave a step that could be undone.
        QVERIFY(pane.SendScintilla(QsciScintillaBase::SCI_CANUNDO) == 0);
    }

    void paneFontTakesNameAndSizeOnly() {
        TTextPane pane;
        QFont bold(QStringLiteral("Liberation Mono"));
        bold.setBold(true);
        // A font sized in pixels has no point size of its own and reports -1, so the pane has to
        // convert it before the check below can hold.
        bold.setPixelSize(12);
        pane.SetPaneFont(bold);
        QVERIFY(pane.PaneFont().pointSizeF() > 0);
        pane.SetPaneFont(QStringLiteral("DejaVu Sans Mono"), 11);
        QCOMPARE(pane.PaneFont().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(pane.PaneFont().pointSize(), 11);
        QVERIFY(pane.PaneFont().bold());
        // An empty name and a size of 0 each mean "keep what is there".
        pane.SetPaneFont(QString(), 0); // nothing to apply
        QCOMPARE(pane.PaneFont().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(pane.PaneFont().pointSize(), 11);
    }

    void keyTableHasNoDuplicates() {
        const auto table = PaneKeyTable();
        // Starting j behind i compares each pair once and no entry with itself. The same key may
        // appear again with other modifiers; only key and modifiers together must be unique.
        for (std::size_t i = 0; i < table.size(); ++i)
            for (std::size_t j = i + 1; j < table.size(); ++j)
                QVERIFY2(table[i].Key != table[j].Key || table[i].Modifiers != table[j].Modifiers,
                         qPrintable(QStringLiteral("key %1 twice").arg(table[i].Key)));
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestTextPane)
#include "test_text_pane.moc"
