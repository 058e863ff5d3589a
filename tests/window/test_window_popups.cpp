// The text panes' popup menus in the real main window: what they enable when
// they open, and Copy and Select all.
#include "CodePages.h"
#include "Commands.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace {

// Compared, the two make seven rows: b stands against x, and y in row 4 (from 0) faces a filler
// row on the left. The tests below rely on these positions.
const QByteArray kLeftExample = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
const QByteArray kRightExample = "a\r\nx\r\nc\r\nd\r\ny\r\ne\r\nf\r\n";

// Opens a pane's menu as a right click does and closes it again; returns
// whether Copy and Save Text were offered.
std::pair<bool, bool> OpenPopup(TFMain& w, int side) {
    TCommands& c = w.Commands();
    QMenu* menu = c.Menu(side == 1 ? "pmText1" : "pmText2");
    // The connected slots run inside the emit, so the menu has to open without blocking. The items
    // are read before close(), as they stand while the menu is open.
    emit w.Pane(side)->customContextMenuRequested(QPoint(5, 5));
    const bool shown = menu->isVisible();
    const std::pair<bool, bool> offered{c.Item(side == 1 ? "mtCopy" : "mt2Copy")->isEnabled(),
                                        c.Item(side == 1 ? "mtSave" : "mt2Save")->isEnabled()};
    menu->close();
    if (!shown)
        qWarning("the popup did not open");
    return offered;
}

// The order matters: enabling() tests for >= Synchronised, so every value from there on includes
// the synchronising step. A setup without it belongs above.
enum class TSetup {
    Loaded,
    SelectedAll,
    Synchronised,
    SynchronisedThenSavedAs,
    SynchronisedThenReloaded
};

} // namespace

// Lets the enum travel through QVariant as a test data column. The macro has to stand at global
// scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(TSetup)

class TestWindowPopups : public QObject {
    Q_OBJECT
private slots:
    void enabling_data() {
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("save");
        QTest::newRow("nothing selected") << TSetup::Loaded << 1 << false << false;
        QTest::newRow("after Select all") << TSetup::SelectedAll << 2 << true << false;
        // The right pane is copied into the left one, so side 1 is the changed side and side 2 has
        // nothing to save.
        QTest::newRow("side synchronised into") << TSetup::Synchronised << 1 << false << true;
        QTest::newRow("the other side") << TSetup::Synchronised << 2 << false << false;
        // Save Text follows the side's changes, which a save does not undo.
        QTest::newRow("saved as after synchronising")
            << TSetup::SynchronisedThenSavedAs << 1 << false << true;
        QTest::newRow("reloaded after synchronising")
            << TSetup::SynchronisedThenReloaded << 1 << false << false;
    }
    void enabling() {
        QFETCH(TSetup, setup);
        QFETCH(int, side);
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        if (setup == TSetup::SelectedAll)
            w.mt2SelAllClick();
        if (setup >= TSetup::Synchronised) {
            f.Compare();
            f.Focus(w.Pane(2));
            // Row 4 on the right is y, which has only filler beside it, so synchronising adds a
            // line to the left side.
            w.Pane(2)->setCursorPosition(4, 0);
            w.tbbSinRClick();
        }
        if (setup == TSetup::SynchronisedThenSavedAs) {
            f.Dialogs().SaveAnswers << f.Files() + "copy.txt";
            w.nSaveAs1Click();
            // Save As turns the main Save command off, while the popup's Save Text stays on; the
            // row for this setup expects that difference.
            QVERIFY(!w.Commands().Item("nSave1")->isEnabled());
        }
        if (setup == TSetup::SynchronisedThenReloaded)
            w.tbbReLoadClick();
        const auto [copy, save] = OpenPopup(w, side);
        QTEST(copy, "copy");
        QTEST(save, "save");
        // Coding and Font are always offered.
        for (const char* item : {"mtTrans", "mt2Trans", "mtFont", "mt2Font"})
            QVERIFY2(w.Commands().Item(item)->isEnabled(), item);
    }

    // The selection as shown: tabs as spaces, decoded as on screen, filler
    // rows as empty lines, rows joined by "\n".
    void copyAsDisplayed() {
        TWindowFixture f;
        TFMain& w = f.Window();
        const QByteArray dos("\xAF\xE0\xA8");
        f.LoadBoth(f.Write("l.txt", "a\tb\r\nsame\r\n"),
                   f.Write("r.txt", dos + "\r\nnew\r\nsame\r\n"));
        w.nTranslClick();
        f.Compare();
        QString oem;
        for (char c : dos) {
            // Without the uchar cast a byte such as 0xAF would be negative wherever char is
            // signed, and would not index the code page.
            const char32_t u = DecodeCodePageByte(SystemCodePagePair().Oem, uchar(c));
            oem += QString::fromUcs4(&u, 1);
        }

        QApplication::clipboard()->setText("before");
        w.mtCopyClick(); // nothing selected: nothing copied
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));

        w.mtSelAllClick();
        w.mtCopyClick();
        // The tab comes out as eight spaces, and the empty line in the middle is the filler row
        // facing "new".
        QCOMPARE(QApplication::clipboard()->text(), QString("a        b\n\nsame"));
        // From row 0, column 1 to just before row 1, column 2: the first character of the decoded
        // name is left out and "ne" is taken from "new".
        w.Pane(2)->setSelection(0, 1, 1, 2);
        w.mt2CopyClick();
        QCOMPARE(QApplication::clipboard()->text(), oem.mid(1) + "\nne");
    }

    // The pane's own keys do what the menu items do.
    void keysAsTheItems() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        TTextPane* left = w.Pane(1);
        f.Focus(left);
        QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
        // Six lines of the left file and one filler row make 7.
        QCOMPARE(left->CaretLine(), 7);
        QTest::keyClick(left, Qt::Key_Insert, Qt::ControlModifier);
        const QString byKeys = QApplication::clipboard()->text();
        QCOMPARE(byKeys, QString("a\nb\nc\nd\n\ne\nf"));
        // Overwrites what the keys copied, so the last check can pass only if the menu items copy
        // again.
        QApplication::clipboard()->setText("before");
        w.mtSelAllClick();
        w.mtCopyClick();
        QCOMPARE(QApplication::clipboard()->text(), byKeys);
    }

    void selectAllLeavesTheOtherPane() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QByteArray many;
        // Far more lines than the pane shows, so a scroll in either pane becomes visible in its
        // top line.
        for (int i = 0; i < 200; ++i)
            many += "line " + QByteArray::number(i) + "\r\n";
        f.LoadBoth(f.Write("l.txt", many), f.Write("r.txt", many));
        TTextPane* left = w.Pane(1);
        TTextPane* right = w.Pane(2);
        left->setSelection(3, 0, 4, 2);
        left->SetTopLine(2);
        f.Focus(right);
        w.mt2SelAllClick();
        // Lets pending events run first, so that a delayed scroll of the left pane would be caught
        // too.
        QApplication::processEvents();
        QCOMPARE(right->CaretLine(), 200);
        // The view must have followed the caret to the end; the loose bound leaves room for the
        // pane's height.
        QVERIFY(right->TopLine() > 150);
        QCOMPARE(left->TopLine(), 2);
        // Row i holds "line i", so the selection from (3, 0) to (4, 2) is all of row 3 and the
        // first two characters of row 4.
        QCOMPARE(left->SelectedDisplayText(), QString("line 3\nli"));
    }
};

QTEST_MAIN(TestWindowPopups)
#include "test_window_popups.moc"
