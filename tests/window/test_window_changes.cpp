// The changes at a glance in the real main window: the colours of changed
// and filler rows, the overview strip, the note after a comparison, line
// numbers, the first difference, Compare Current Files and their settings.
#include "CodePages.h"
#include "Commands.h"
#include "DisplayText.h"
#include "FileListGrid.h"
#include "OverviewStrip.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

using TRanges = std::vector<std::pair<int32_t, int32_t>>;

namespace {

// Compared, this pair lines up in seven rows, counted from 0: row 1 holds "b" against "x", and row
// 4 holds "y" on the right against a filler row on the left. Many expected lists below follow from
// that, so changing either text means reworking them.
const QByteArray kLeftExample = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
const QByteArray kRightExample = "a\r\nx\r\nc\r\nd\r\ny\r\ne\r\nf\r\n";

// The colour drawn on each row of a pane: 0 none, 1 changed, 2 filler.
QList<int> RowColours(TTextPane* pane) {
    // Row colours are set only around the view, so they must be brought up to date before they are
    // read. For the same reason the result describes a whole pane only when its text is short.
    pane->DrawChangesInView();
    QList<int> colours;
    for (int32_t row = 0; row < pane->LineCount(); ++row)
        colours << pane->RowColourAt(row);
    return colours;
}

// Text of the note label, or an empty string while the label is hidden. Text left over in a hidden
// label therefore counts as no note.
QString Note(TFMain& w) {
    const auto* note = w.findChild<QLabel*>("lbNote");
    return note->isVisible() ? note->text() : QString();
}

bool Checked(TFMain& w, const char* item) {
    return w.Commands().Item(item)->isChecked();
}

// Lines "line 1" ... "line n", with the lines in `changed` (1-based) altered.
QByteArray Numbered(int n, std::initializer_list<int> changed = {}) {
    QByteArray text;
    for (int i = 1; i <= n; ++i)
        text += "line " + QByteArray::number(i) +
                (std::find(changed.begin(), changed.end(), i) != changed.end() ? " changed" : "") +
                "\n";
    return text;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data fills the table for
// the slot named before the suffix, which then runs once per row. Every test builds its own
// fixture and so starts from a new program folder, which the checks of first-start settings rely
// on. Rows given to RowColourAt, CharColoursAt and setCursorPosition count from 0, while TopLine
// counts from 1.
class TestWindowChanges : public QObject {
    Q_OBJECT
private slots:
    void showChangesColoursRowsOnly() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QVERIFY(Checked(w, "nShowChanges")); // on at first start
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        // Six entries, not seven: the filler row comes into the left pane only with the
        // comparison.
        QCOMPARE(RowColours(w.Pane(1)), QList<int>({0, 0, 0, 0, 0, 0})); // nothing compared
        f.Compare();
        QCOMPARE(RowColours(w.Pane(1)), QList<int>({0, 1, 0, 0, 2, 0, 0}));
        // The right side has no filler here, so its row 4 is drawn as changed, while the left
        // pane's row 4 has the filler colour.
        QCOMPARE(RowColours(w.Pane(2)), QList<int>({0, 1, 0, 0, 1, 0, 0}));

        // Off: no colour anywhere, the rows and marks exactly as they were.
        w.nShowChangesClick();
        QVERIFY(!Checked(w, "nShowChanges"));
        QCOMPARE(RowColours(w.Pane(1)), QList<int>({0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(RowColours(w.Pane(2)), QList<int>({0, 0, 0, 0, 0, 0, 0}));
        // The filler row must outlive the switch, as the empty fifth line shows. Taking it out
        // would shift "e" and "f" against the right pane.
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "", "e", "f"}));
        // Mark image 0 stands on a differing line and image 1 on a filler row; the right line
        // facing the filler has image 0.
        QCOMPARE(f.PaneMarks(1), QList<int>({-1, 0, -1, -1, 1, -1, -1}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, -1, -1, 0, -1, -1}));
        QVERIFY(w.OverviewStrip()->isHidden());

        // On again, and a synchronised row loses its colour in both panes.
        w.nShowChangesClick();
        QVERIFY(w.OverviewStrip()->isVisible());
        f.Focus(w.Pane(2));
        // Row 4 of the right pane is "y". Copying it to the left fills the filler row there, so
        // the two sides agree on that row, while row 1 still differs.
        w.Pane(2)->setCursorPosition(4, 0);
        w.tbbSinRClick();
        QCOMPARE(RowColours(w.Pane(1)), QList<int>({0, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(RowColours(w.Pane(2)), QList<int>({0, 1, 0, 0, 0, 0, 0}));

        // A new load takes the colours down with the comparison.
        w.LoadSide(1);
        // Only the left side was loaded again, yet the right pane loses its colours too. It still
        // has seven rows because all seven are lines of its own file.
        QCOMPARE(RowColours(w.Pane(2)), QList<int>({0, 0, 0, 0, 0, 0, 0}));
    }

    // The characters that differ on a row both sides hold, in both panes, by
    // the shown text's bytes; where the shown text is the same, the bytes
    // that differ and a tip saying how.
    void changedCharacters_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<TRanges>("leftRanges");
        QTest::addColumn<TRanges>("rightRanges");
        QTest::addColumn<QString>("tip");
        // A range is a start and an end, the end not included. "the quick " takes 10 bytes, so
        // "brown" is 10 to 15 and "red" is 10 to 13. The words are coloured whole although both
        // contain an "r".
        QTest::newRow("a changed word")
            << QByteArray("the quick brown fox") << QByteArray("the quick red fox")
            << TRanges{{10, 15}} << TRanges{{10, 13}} << QString();
        // A tab is shown as eight blanks, so the digit stands at 8 + 4 = 12 in the shown text,
        // although it is byte 5 of the file's line.
        QTest::newRow("after a tab, by the shown columns")
            << QByteArray("\tx = 1;") << QByteArray("\tx = 2;") << TRanges{{12, 13}}
            << TRanges{{12, 13}} << QString();
        // The left line has nothing to colour, since the blank at byte 4 exists on the right only.
        // The tip is still expected on both sides.
        QTest::newRow("a trailing blank")
            << QByteArray("keep") << QByteArray("keep ") << TRanges{} << TRanges{{4, 5}}
            << "Blanks at the end of the line differ";
        QTest::newRow("a tab against blanks that show alike")
            << QByteArray("a\tb") << QByteArray("a        b") << TRanges{{1, 9}} << TRanges{{1, 9}}
            << "A tab on one side, blanks on the other";
        // Ranges count the shown UTF-8 text, where the accented letter takes two bytes. Both lines
        // are thus 5 long, although the left file holds only 4 bytes for it.
        QTest::newRow("Latin-1 against UTF-8: the whole line")
            << QByteArray("caf\xe9") << QByteArray("caf\xc3\xa9") << TRanges{{0, 5}}
            << TRanges{{0, 5}} << "The same text in another encoding";
        QTest::newRow("mostly different: the row colour only")
            << QByteArray("alpha beta gamma") << QByteArray("zulu yankee xray") << TRanges{}
            << TRanges{} << QString();
        // Both lines are 5000 bytes long and differ in the last byte alone. Only the length can
        // keep the ranges empty here, not the rule for mostly different lines.
        QTest::newRow("longer than the bound: the row colour only")
            << QByteArray(5000, 'a') << QByteArray(4999, 'a') + "b" << TRanges{} << TRanges{}
            << QString();
    }
    void changedCharacters() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(TRanges, leftRanges);
        QFETCH(TRanges, rightRanges);
        QFETCH(QString, tip);
        TWindowFixture f;
        TFMain& w = f.Window();
        // The equal first line puts the tested pair on row 1 and gives row 0 as a check that an
        // equal row gets no character colours.
        f.LoadBoth(f.Write("l.txt", "same\n" + left + "\n"),
                   f.Write("r.txt", "same\n" + right + "\n"));
        f.Compare();
        for (int side : {1, 2}) {
            TTextPane* pane = w.Pane(side);
            pane->DrawChangesInView();
            QCOMPARE(pane->RowColourAt(1), 1);
            QCOMPARE(pane->CharColoursAt(0), TRanges{});
            QCOMPARE(pane->CharColoursAt(1), side == 1 ? leftRanges : rightRanges);
            QCOMPARE(pane->RowTipAt(1), tip);
        }
        // Off: no character is coloured either.
        w.nShowChangesClick();
        w.Pane(2)->DrawChangesInView();
        QCOMPARE(w.Pane(2)->CharColoursAt(1), TRanges{});
    }

    // A row facing a filler row, and the coding switch, which changes the
    // shown bytes the ranges count in.
    void changedCharactersFollowTheRows() {
        TWindowFixture f;
        TFMain& w = f.Window();
        // The right file has one line more, "new", which faces a filler row on the left. The pair
        // above it differs only in "old" against "new".
        f.LoadBoth(f.Write("l.txt", "s\n\x84 total = old + rest;\ns\n"),
                   f.Write("r.txt", "s\n\x84 total = new + rest;\nnew\ns\n"));
        f.Compare();
        TTextPane* left = w.Pane(1);
        TTextPane* right = w.Pane(2);
        for (TTextPane* pane : {left, right})
            pane->DrawChangesInView();
        // Byte 0x84 is shown as three bytes through the ANSI code page.
        const int shift = int(DisplayLine("\x84", false, SystemCodePagePair()).size());
        // After the first character, " total = " takes 9 bytes and the differing word 3. With a
        // shift of 3 the range is 12 to 15.
        QCOMPARE(left->CharColoursAt(1), TRanges({{shift + 9, shift + 12}}));
        QCOMPARE(right->CharColoursAt(1), TRanges({{shift + 9, shift + 12}}));
        QCOMPARE(right->RowColourAt(2), 1);
        QCOMPARE(right->CharColoursAt(2), TRanges{}); // faces a filler row
        QCOMPARE(left->RowColourAt(2), 2);
        // The coding switch shows it by the OEM code page, in other bytes.
        w.nTranslClick();
        for (TTextPane* pane : {left, right})
            pane->DrawChangesInView();
        // Measured again, because the same byte may take another number of UTF-8 bytes under the
        // OEM code page. With a length of 2 the range would move to 11 to 14. Measuring it also
        // keeps the test independent of the system's code pages.
        const int oem = int(DisplayLine("\x84", true, SystemCodePagePair()).size());
        QCOMPARE(right->CharColoursAt(1), TRanges({{oem + 9, oem + 12}}));
        QCOMPARE(left->CharColoursAt(1), TRanges({{oem + 9, oem + 12}}));
    }

    // Colours are set around the view only, and follow it when it moves.
    void coloursFollowTheView() {
        TWindowFixture f;
        TFMain& w = f.Window();
        // The two altered lines are far enough apart that no view holds both, so colouring one
        // must leave the other out.
        f.LoadBoth(f.Write("l.txt", Numbered(3000)), f.Write("r.txt", Numbered(3000, {5, 2900})));
        f.Compare();
        TTextPane* pane = w.Pane(2);
        pane->DrawChangesInView();
        QCOMPARE(pane->RowColourAt(4), 1);
        QCOMPARE(pane->RowColourAt(2899), 0); // far below the view: not set yet
        w.nNextdiffClick();
        w.nNextdiffClick();
        QCOMPARE(pane->TopLine(), 2900);
        pane->DrawChangesInView();
        QCOMPARE(pane->RowColourAt(2899), 1);
        QCOMPARE(pane->RowColourAt(4), 0); // left behind: taken away
    }

    void stripShowsRunsAndScrollsBothPanes() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", Numbered(400)), f.Write("r.txt", Numbered(400, {300})));
        TOverviewStrip* strip = w.OverviewStrip();
        QVERIFY(strip->isHidden());
        f.Compare();
        QVERIFY(strip->isVisible());
        using R = TOverviewStrip::TRun;
        using K = TOverviewStrip::TRunKind;
        QCOMPARE(strip->RowCount(), 400);
        QCOMPARE(strip->Runs()[0], std::vector<R>({{299, 1, K::Differs}}));
        QCOMPARE(strip->Runs()[1], std::vector<R>({{299, 1, K::Differs}}));
        QCOMPARE(strip->ViewTop(), 0);
        QVERIFY(strip->ViewCount() > 0);
        const std::vector<int> marked = strip->MarkedPixels(1, K::Differs);
        QCOMPARE(marked.size(), size_t(1));

        // A click on the mark brings row 300 into the middle of both panes.
        const int y = marked.front() + 2;
        // TopFor counts rows from 0 and TopLine counts lines from 1, hence the added 1. The
        // strip's own ViewTop is checked below with the 1 taken off again.
        const int top = strip->TopFor(y) + 1;
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, y));
        QVERIFY(top > 1);
        QCOMPARE(w.Pane(2)->TopLine(), top);
        QCOMPARE(w.Pane(1)->TopLine(), top);
        QVERIFY(w.Pane(2)->TopLine() <= 300 && 300 < w.Pane(2)->TopLine() + strip->ViewCount());
        QCOMPARE(strip->ViewTop(), top - 1);

        // A drag to the top goes back to the start.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, y));
        // A move has no button of its own, so the first button argument is NoButton. The held left
        // button goes into the second one, which is what makes the move part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(strip->width() / 2, 0), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, 0));
        QCOMPARE(w.Pane(1)->TopLine(), 1);
        QCOMPARE(w.Pane(2)->TopLine(), 1);

        // Fillers show on the side that has them.
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        QCOMPARE(strip->Runs()[0], std::vector<R>({{1, 1, K::Differs}, {4, 1, K::Filler}}));
        QCOMPARE(strip->Runs()[1], std::vector<R>({{1, 1, K::Differs}, {4, 1, K::Differs}}));
    }

    void noteAfterComparison_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<QString>("note");
        QTest::newRow("equal") << QByteArray("p\nq\n") << QByteArray("p\nq\n")
                               << "The texts are equal";
        QTest::newRow("only the line breaks differ")
            << QByteArray("p\r\nq\r\n") << QByteArray("p\nq\n")
            << "The texts are equal except for line breaks";
        // The first lines end alike and only the second differs in its break, so looking at the
        // first line's break would not be enough.
        QTest::newRow("a later line's break differs")
            << QByteArray("p\nq\r\nr\n") << QByteArray("p\nq\nr\n")
            << "The texts are equal except for line breaks";
        QTest::newRow("no break after the last line")
            << QByteArray("p\nq") << QByteArray("p\nq\n")
            << "The texts are equal except for line breaks";
        // "q" faces "x" and the added "y" faces a filler row. The two rows touch, so they count as
        // one block.
        QTest::newRow("one block")
            << QByteArray("p\nq\nr\n") << QByteArray("p\nx\ny\nr\n") << "1 differing block";
        // Rows 1 and 4 have equal rows between them, which makes two blocks.
        QTest::newRow("two blocks, a filler row in one")
            << kLeftExample << kRightExample << "2 differing blocks";
        QTest::newRow("a trailing blank is a difference")
            << QByteArray("p\nq\n") << QByteArray("p \nq\n") << "1 differing block";
    }
    void noteAfterComparison() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(QString, note);
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", left), f.Write("r.txt", right));
        // Loading alone gives no note; only a comparison does.
        QCOMPARE(Note(f.Window()), QString());
        f.Compare();
        QCOMPARE(Note(f.Window()), note);
        // Gone with the comparison.
        f.Window().LoadSide(2);
        QCOMPARE(Note(f.Window()), QString());
    }

    void noteFollowsSynchronize() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "p\nq\n"), f.Write("r.txt", "p\nx\n"));
        f.Compare();
        QCOMPARE(Note(f.Window()), "1 differing block");
        f.Focus(f.Window().Pane(1));
        f.Window().Pane(1)->setCursorPosition(1, 0);
        // The left "q" replaces the right "x". The note must change from this step alone, as no
        // new comparison is asked for.
        f.Window().tbbSinLClick();
        QCOMPARE(Note(f.Window()), "The texts are equal");
    }

    void goToTheFirstDifference() {
        TWindowFixture f;
        TFMain& w = f.Window();
        const QString left = f.Write("l.txt", Numbered(500));
        const QString right = f.Write("r.txt", Numbered(500, {321, 400}));
        QVERIFY(!Checked(w, "nFirstDiff")); // off at first start
        f.LoadBoth(left, right);
        f.Compare();
        QCOMPARE(w.Pane(1)->TopLine(), 1);
        w.nFirstDiffClick();
        QVERIFY(Checked(w, "nFirstDiff"));
        f.Compare();
        QCOMPARE(w.Pane(1)->TopLine(), 321);
        QCOMPARE(w.Pane(2)->TopLine(), 321);
        // Equal texts have none: the panes stay at the top.
        f.LoadBoth(left, left);
        f.Compare();
        QCOMPARE(w.Pane(2)->TopLine(), 1);
    }

    void lineNumbersOfTheFilesOwnLines() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QVERIFY(!Checked(w, "nLineNumbers"));
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        // Numbers of all rows in a pane, read after the view is brought up to date. A row without
        // a number gives an empty string, so the list is as long as the pane.
        const auto numbers = [&](int side) {
            TTextPane* pane = w.Pane(side);
            pane->DrawChangesInView();
            QStringList shown;
            for (int32_t row = 0; row < pane->LineCount(); ++row)
                shown << pane->LineNumberTextAt(row);
            return shown;
        };
        QCOMPARE(numbers(1), QStringList({"", "", "", "", "", ""}));
        w.nLineNumbersClick();
        QVERIFY(Checked(w, "nLineNumbers"));
        QCOMPARE(numbers(1), QStringList({"1", "2", "3", "4", "5", "6"}));
        f.Compare();
        // The filler row has no number and uses none up: "e" keeps number 5 although it now stands
        // on row 5, the sixth row.
        QCOMPARE(numbers(1), QStringList({"1", "2", "3", "4", "", "5", "6"}));
        QCOMPARE(numbers(2), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
        // The filler row becomes the copied line, a line of the left file now.
        f.Focus(w.Pane(2));
        w.Pane(2)->setCursorPosition(4, 0);
        w.tbbSinRClick();
        QCOMPARE(numbers(1), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
        w.nLineNumbersClick();
        QCOMPARE(numbers(1), QStringList({"", "", "", "", "", "", ""}));
    }

    void fileNamePanelsTellTheFormat() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QCOMPARE(w.SideFormatTip(TSide::Left), QString());
        f.LoadBoth(f.Write("l.txt", "plain\r\ntext\r\n"), f.Write("r.txt", "caf\xc3\xa9\nx\n"));
        QCOMPARE(w.SideFormatTip(TSide::Left), "Line breaks: CR LF, encoding: ASCII");
        QCOMPARE(w.SideFormatTip(TSide::Right), "Line breaks: LF, encoding: UTF-8");
        // The right line holds the accented letter once as valid UTF-8 and once as a lone byte
        // 0xE9, which is not, so two encodings are named for one file. The left file breaks its
        // lines with CR alone.
        f.LoadBoth(f.Write("l.txt", "caf\xe9\rx\r"), f.Write("r.txt", "caf\xc3\xa9 caf\xe9\n"));
        // The number of the code page is left open because it depends on the system.
        QVERIFY(w.SideFormatTip(TSide::Left).startsWith("Line breaks: CR, encoding: code page "));
        QVERIFY(w.SideFormatTip(TSide::Right).contains("encoding: UTF-8 and code page "));
        // The coding switch reads every byte by the OEM code page.
        w.nTranslClick();
        QVERIFY(w.SideFormatTip(TSide::Right)
                    .contains(QString("encoding: code page %1").arg(SystemCodePagePair().Oem)));
    }

    void compareCurrentFiles() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.Write("l.txt", kLeftExample);
        f.Write("r.txt", kRightExample);
        // The window keeps file names as bytes, so the folder is encoded before the names are
        // compared. It ends in a slash, which lets a name be appended directly.
        const QByteArray folder = QFile::encodeName(f.Files());
        f.PickInPanel(1, folder, "l.txt");
        f.PickInPanel(2, folder, "r.txt");
        w.nCmpCurrentClick();
        QCOMPARE(w.FileName(TSide::Left), folder + "l.txt");
        QCOMPARE(w.FileName(TSide::Right), folder + "r.txt");
        QVERIFY(w.State().FCompared);
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "", "e", "f"}));

        // A folder as a current entry: nothing is loaded, the comparison stays.
        f.Write("other.txt", kLeftExample);
        QVERIFY(QDir().mkpath(f.Files() + "sub"));
        f.PickInPanel(1, folder, "other.txt");
        // The left entry is a file that could be loaded, the right one is not. The left name must
        // stay l.txt all the same, so both entries have to be checked before either side is
        // loaded.
        f.PickInPanel(2, folder, "sub");
        w.nCmpCurrentClick();
        QCOMPARE(w.FileName(TSide::Left), folder + "l.txt");
        QCOMPARE(w.FileName(TSide::Right), folder + "r.txt");
        QVERIFY(w.State().FCompared);
    }

    void ignoreOptionsCompareAgain_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::newRow("case") << "nIgnoreCase" << QByteArray("Alpha\nbeta\n")
                              << QByteArray("alpha\nbeta\n");
        // Runs of blanks of different length count as equal, as do a leading tab and a trailing
        // blank that the other side lacks. With the option off both lines differ, and as
        // neighbours they form one block.
        QTest::newRow("white space")
            << "nIgnoreSpace" << QByteArray("a  b\n\tc \n") << QByteArray("a b\nc\n");
    }
    void ignoreOptionsCompareAgain() {
        QFETCH(QString, option);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        TWindowFixture f;
        TFMain& w = f.Window();
        QAction* item = w.Commands().Item(option);
        QVERIFY(item->isCheckable() && !item->isChecked()); // off at first start
        f.LoadBoth(f.Write("l.txt", left), f.Write("r.txt", right));
        // Taken before any comparison. The lines pair up one to one, so no filler row is added and
        // the list can be checked again after comparing.
        const QStringList shown = f.PaneLines(1);
        // Without a comparison shown, switching compares nothing.
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(!w.State().FCompared);
        // Switched back off, so that the comparison below first finds the difference.
        item->trigger();
        f.Compare();
        QCOMPARE(Note(w), "1 differing block");
        // With a comparison shown, switching the option is enough to compare again; Compare is not
        // called here.
        item->trigger();
        QVERIFY(w.State().FCompared);
        QCOMPARE(Note(w), "The texts are equal");
        QCOMPARE(w.Pane(1)->MarkCount() + w.Pane(2)->MarkCount(), 0);
        QCOMPARE(f.PaneLines(1), shown); // the file's own bytes
        w.nNextdiffClick();              // no block left to go to
        QCOMPARE(w.Pane(1)->TopLine(), 1);
        item->trigger();
        QCOMPARE(Note(w), "1 differing block");
    }

    // Under Ignore Case the character colours leave out what it ignores.
    void ignoredCharactersAreNotColoured() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "s\nThe Value = old;\n"),
                   f.Write("r.txt", "s\nthe value = new;\n"));
        w.nIgnoreCaseClick();
        f.Compare();
        w.Pane(1)->DrawChangesInView();
        // "The Value = " takes 12 bytes, so "old" is 12 to 15. "T" and "V" differ from the right
        // side in case only and stay uncoloured.
        QCOMPARE(w.Pane(1)->CharColoursAt(1), TRanges({{12, 15}}));
    }

    void optionsAreRemembered() {
        TWindowFixture f;
        // Show Changes is on at first start, so this click turns it off, while the next three turn
        // their options on. Ignore Case is left alone, to show that the two ignore options are
        // stored apart.
        f.Window().nShowChangesClick();
        f.Window().nLineNumbersClick();
        f.Window().nFirstDiffClick();
        f.Window().nIgnoreSpaceClick();
        f.Restart();
        QVERIFY(!Checked(f.Window(), "nIgnoreCase"));
        QVERIFY(Checked(f.Window(), "nIgnoreSpace"));
        // The view's own settings are checked besides the menu's ticks, since a restart has to
        // bring back both.
        QVERIFY(f.Window().View().CompareOptions() ==
                (TCompareOptions{.IgnoreCase = false, .IgnoreWhiteSpace = true}));
        QVERIFY(!Checked(f.Window(), "nShowChanges"));
        QVERIFY(Checked(f.Window(), "nLineNumbers"));
        QVERIFY(Checked(f.Window(), "nFirstDiff"));
        QVERIFY(!f.Window().View().ShowChanges());
        QVERIFY(f.Window().View().LineNumbers());
    }
};

// Provides a main function with a QApplication, which the widgets need. The moc file included
// after it holds the code for the Q_OBJECT class above, needed here because that class is defined
// in a source file and not in a header.
QTEST_MAIN(TestWindowChanges)
#include "test_window_changes.moc"
