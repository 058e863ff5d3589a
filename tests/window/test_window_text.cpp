// The text sides end to end in the real main window: load, compare, align,
// navigate, synchronise, save, and what happens with bad input.
#include "CodePages.h"
#include "Commands.h"
#include "DisplayText.h"
#include "FProgr.h"
#include "FileFaults.h"
#include "FileListGrid.h"
#include "Paths.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

const QByteArray kLeftExample = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
const QByteArray kRightExample = "a\r\nx\r\nc\r\nd\r\ny\r\ne\r\nf\r\n";

bool Enabled(TFMain& w, const char* name) {
    if (QAction* item = w.Commands().Item(name))
        return item->isEnabled();
    return w.Commands().Button(name)->isEnabled();
}

// Loads the worked example, compares it and copies y from the right side
// into the filler row facing it; returns the left file.
QString CopyYIntoLeft(TWindowFixture& f) {
    const QString leftPath = f.Write("l.txt", kLeftExample);
    f.LoadBoth(leftPath, f.Write("r.txt", kRightExample));
    f.Compare();
    f.Focus(f.Window().Pane(2));
    f.Window().Pane(2)->setCursorPosition(4, 0);
    f.Window().tbbSinRClick();
    return leftPath;
}

} // namespace

class TestWindowText : public QObject {
    Q_OBJECT
private slots:
    void compareAlignsAndMarks() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        QVERIFY(Enabled(f.Window(), "nCmp"));
        QVERIFY(Enabled(f.Window(), "tbbCmp"));
        QVERIFY(!Enabled(f.Window(), "nNextdiff"));
        f.Compare();

        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "", "e", "f"}));
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c", "d", "y", "e", "f"}));
        QCOMPARE(f.PaneMarks(1), QList<int>({-1, 0, -1, -1, 1, -1, -1}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, -1, -1, 0, -1, -1}));
        QVERIFY(f.Window().State().FCompared);
        QVERIFY(Enabled(f.Window(), "nNextdiff"));
        QVERIFY(Enabled(f.Window(), "tbbPrev"));

        // Focus decides the synchronise direction.
        f.Focus(f.Window().Pane(2));
        QVERIFY(Enabled(f.Window(), "tbbSinR"));
        QVERIFY(!Enabled(f.Window(), "tbbSinL"));
        f.Focus(f.Window().Pane(1));
        QVERIFY(Enabled(f.Window(), "tbbSinL"));
        QVERIFY(!Enabled(f.Window(), "tbbSinR"));

        // Loading one side again removes the whole comparison, also while a
        // pane keeps the focus.
        f.Window().LoadSide(2);
        QVERIFY(!Enabled(f.Window(), "tbbSinL"));
        QVERIFY(!Enabled(f.Window(), "nSincronize"));
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(f.Window().Pane(1)->MarkCount() + f.Window().Pane(2)->MarkCount(), 0);
        QVERIFY(!Enabled(f.Window(), "nNextdiff"));
        QVERIFY(!f.Window().State().FCompared);
    }

    void identicalAndDisjointTexts() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "p\nq\n"), f.Write("r.txt", "p\nq\n"));
        f.Compare();
        QCOMPARE(f.Window().Pane(1)->MarkCount() + f.Window().Pane(2)->MarkCount(), 0);
        QCOMPARE(f.PaneLines(2), QStringList({"p", "q"}));

        f.LoadBoth(f.Write("l2.txt", "1\n2\n3\n"), f.Write("r2.txt", "7\n8\n"));
        f.Compare();
        QCOMPARE(f.PaneMarks(1), QList<int>({0, 0, 0}));
        QCOMPARE(f.PaneMarks(2), QList<int>({0, 0}));
    }

    void navigationWalksBlocks() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        TTextPane* left = f.Window().Pane(1);
        TTextPane* right = f.Window().Pane(2);
        QCOMPARE(left->TopLine(), 1);
        f.Window().nNextdiffClick();
        QCOMPARE(left->TopLine(), 2);
        QCOMPARE(right->TopLine(), 2);
        f.Window().nNextdiffClick();
        QCOMPARE(left->TopLine(), 5);
        QCOMPARE(right->TopLine(), 5);
        f.Window().nNextdiffClick(); // nothing follows on either side
        QCOMPARE(right->TopLine(), 5);
        f.Window().nPrevDiffClick();
        QCOMPARE(left->TopLine(), 2);
        QCOMPARE(right->TopLine(), 2);
        f.Window().nPrevDiffClick();
        QCOMPARE(right->TopLine(), 2); // no differing block above
    }

    // After the first Next the left top row is the filler facing Y; the left
    // side still answers from there, so Next goes on to X.
    void nextReachesABlockBelowAFillerRow() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "a\nb\nX\nc\n"), f.Write("r.txt", "a\nY\nb\nc\n"));
        f.Compare();
        QCOMPARE(f.PaneLines(1), QStringList({"a", "", "b", "X", "c"}));
        TTextPane* left = f.Window().Pane(1);
        TTextPane* right = f.Window().Pane(2);
        f.Window().Commands().Button("tbbNext")->trigger();
        QCOMPARE(left->TopLine(), 2);
        f.Window().Commands().Button("tbbNext")->trigger();
        QCOMPARE(left->TopLine(), 4);
        QCOMPARE(right->TopLine(), 4);
        f.Window().Commands().Button("tbbNext")->trigger();
        QCOMPARE(left->TopLine(), 4);
        f.Window().Commands().Button("tbbPrev")->trigger();
        QCOMPARE(left->TopLine(), 2);
        QCOMPARE(right->TopLine(), 2);
    }

    // Right: the ten left lines and ninety more. Scrolled below the left
    // end, the left pane stays where it is, and each pane's own top row
    // decides: nothing follows either, Previous finds the added lines.
    void longerPaneScrolledBelowTheShorterOnesEnd() {
        TWindowFixture f;
        QByteArray lines;
        for (int i = 0; i < 100; ++i)
            lines += QByteArray::number(i) + '\n';
        f.LoadBoth(f.Write("l.txt", lines.left(20)), f.Write("r.txt", lines));
        f.Compare();
        TTextPane* left = f.Window().Pane(1);
        TTextPane* right = f.Window().Pane(2);
        right->verticalScrollBar()->setValue(49);
        QCOMPARE(right->TopLine(), 50);
        QCOMPARE(left->TopLine(), 1);
        f.Window().nNextdiffClick();
        QCOMPARE(right->TopLine(), 50);
        f.Window().nPrevDiffClick();
        QCOMPARE(right->TopLine(), 11);
    }

    void coupledScrollingFollowsTheUser() {
        TWindowFixture f;
        QByteArray many;
        for (int i = 0; i < 300; ++i)
            many += QByteArray::number(i) + QByteArray(200, 'x') + '\n';
        f.LoadBoth(f.Write("l.txt", many), f.Write("r.txt", many));
        TTextPane* left = f.Window().Pane(1);
        TTextPane* right = f.Window().Pane(2);
        right->SetTopLine(40); // the program's own scrolling raises nothing
        QCOMPARE(left->TopLine(), 1);
        emit right->OnUserVScroll();
        QCOMPARE(left->TopLine(), 40);
        right->SetLeftChar(12);
        emit right->OnUserHScroll();
        QCOMPARE(left->LeftChar(), 12);
    }

    void caretStatus() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        TTextPane* left = f.Window().Pane(1);
        f.Focus(left);
        left->setCursorPosition(4, 0); // the filler row, pane line 5
        QTest::keyClick(left, Qt::Key_End);
        QCOMPARE(f.Window().StatusBar()->PanelText(0), QString("5: 1"));
        QTest::keyClick(left, Qt::Key_Down);
        QCOMPARE(f.Window().StatusBar()->PanelText(0), QString("6: 1"));
    }

    void synchronizeIntoFillerAndSave() {
        TWindowFixture f;
        const QString leftPath = f.Write("l.txt", kLeftExample);
        f.LoadBoth(leftPath, f.Write("r.txt", kRightExample));
        f.Compare();
        TTextPane* right = f.Window().Pane(2);
        f.Focus(right);
        right->setCursorPosition(4, 0); // y, facing a filler row on the left
        QVERIFY(Enabled(f.Window(), "tbbSinR"));
        f.Window().nSincronizeClick();

        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "y", "e", "f"}));
        QCOMPARE(f.Window().Pane(1)->MarkAt(5), -1);
        QCOMPARE(right->MarkAt(5), -1);
        QCOMPARE(right->MarkAt(2), 0); // rows outside the selection keep theirs
        QVERIFY(f.Window().State().FLeftModified);
        QVERIFY(Enabled(f.Window(), "nSave1"));
        QVERIFY(Enabled(f.Window(), "mtSave"));

        // A second synchronise of the same row copies nothing.
        f.Window().EnableSaveLeft(false);
        f.Window().nSincronizeClick();
        QVERIFY(!Enabled(f.Window(), "nSave1"));

        f.Window().nSave1Click();
        QCOMPARE(TWindowFixture::Read(leftPath), QByteArray("a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n"));
        QVERIFY(f.Window().State().FLeftModified); // saving does not clear it
    }

    void selectionOverSeveralRows() {
        TWindowFixture f;
        const QString rightPath = f.Write("r.txt", "a\nx\nc\nd\ny\ne\nf");
        f.LoadBoth(f.Write("l.txt", "a\n\tb\nc\nd\ne\nf\n"), rightPath);
        f.Compare();
        TTextPane* left = f.Window().Pane(1);
        f.Focus(left);
        left->setSelection(0, 0, 5, 0); // rows 1..6, end in column 1 counts
        f.Window().tbbSinLClick();
        // The tab goes across raw and shows as eight spaces; the left filler
        // row opposite y copies nothing.
        QCOMPARE(f.PaneLines(2), QStringList({"a", "        b", "c", "d", "y", "e", "f"}));
        QCOMPARE(f.Window().Pane(2)->MarkAt(5), 0);
        f.Window().nSave2Click();
        // The right file had LF breaks and no final one: LF is kept, every
        // line ends with it.
        QCOMPARE(TWindowFixture::Read(rightPath), QByteArray("a\n\tb\nc\nd\ny\ne\nf\n"));
    }

    // The shorter pane has no rows facing the longer side's extra lines, so
    // they cannot be copied across; nothing counts as changed.
    void extraLinesStayWithTheLongerSide() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "a\nb\n"), f.Write("r.txt", "a\nb\nx\ny\n"));
        f.Compare();
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setSelection(1, 0, 3, 1);
        f.Window().nSincronizeClick();
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b"}));
        QCOMPARE(f.Window().State().FLeftLines.Count(), 2);
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, -1, 0, 0}));
        QVERIFY(!f.Window().State().FLeftModified);
        QVERIFY(!Enabled(f.Window(), "nSave1"));
    }

    // Bytes after a NUL end the text, and Save and Save As write them back
    // after the lines, whatever was synchronised.
    void saveKeepsTheBytesAfterANul() {
        TWindowFixture f;
        const QByteArray leftBytes("a\nb\n\0tail\nmore\n", 15);
        const QString leftPath = f.Write("l.txt", leftBytes);
        f.LoadBoth(leftPath, f.Write("r.txt", "a\nB\n"));
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b"}));
        f.Compare();
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setCursorPosition(1, 0);
        f.Window().tbbSinRClick();
        QCOMPARE(f.PaneLines(1), QStringList({"a", "B"}));
        f.Window().nSave1Click();
        const QByteArray saved("a\nB\n\0tail\nmore\n", 15);
        QCOMPARE(TWindowFixture::Read(leftPath), saved);
        const QString other = f.Files() + "other.txt";
        f.Dialogs().SaveAnswers << other;
        f.Window().nSaveAs1Click();
        QCOMPARE(TWindowFixture::Read(other), saved);
    }

    void menusFromTheKeyboardKeepTheCommands() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        f.Focus(w.Pane(1));
        QVERIFY(Enabled(w, "nSincronize"));

        // Alt+E opens the Edit menu from the keyboard: the menu bar takes
        // Qt's focus, yet the pane stays the one the commands act for.
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget());
        QVERIFY(Enabled(w, "nSincronize"));
        QVERIFY(Enabled(w, "tbbSinL"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w.Pane(1));
        QVERIFY(Enabled(w, "tbbSinL"));
        QVERIFY(!Enabled(w, "tbbSinR"));

        // The same for a file list and the Go menu.
        f.Focus(w.Panel(1));
        QVERIFY(Enabled(w, "nUpLevel"));
        QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
        QApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget());
        for (const char* browse : {"nUpLevel", "nDelFile", "nRefr", "nSort", "nCmpFold"})
            QVERIFY2(Enabled(w, browse), browse);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(Enabled(w, "nUpLevel"));

        // Leaving the menu bar for another control is a change of focus.
        f.Focus(w.Pane(1));
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QApplication::processEvents();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        f.Focus(w.Pane(2));
        QVERIFY(Enabled(w, "tbbSinR"));
        QVERIFY(!Enabled(w, "tbbSinL"));
        f.Focus(w.Panel(2));
        QVERIFY(!Enabled(w, "tbbSinR"));
        QVERIFY(!Enabled(w, "tbbSinL"));
    }

    void oneSynchronizeDirectionAtATime() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Focus(w.Pane(1));
        f.Compare();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.Pane(1));
        QVERIFY(Enabled(w, "tbbSinL"));
        QVERIFY(!Enabled(w, "tbbSinR"));

        // The focus moves to the other pane while another window is active:
        // the window learns of it only when it is active again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.Pane(2)->setFocus();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.Pane(2));
        QVERIFY(Enabled(w, "tbbSinR"));
        QVERIFY(!Enabled(w, "tbbSinL"));
        QVERIFY(Enabled(w, "nSincronize"));

        // And back: the left pane is entered anew.
        f.Focus(w.Pane(1));
        QVERIFY(Enabled(w, "tbbSinL"));
        QVERIFY(!Enabled(w, "tbbSinR"));

        // A comparison ends with the direction of the pane that holds the
        // focus once the window is back, whatever happened meanwhile.
        f.Focus(w.Pane(2));
        f.Compare();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.Pane(2));
        QVERIFY(Enabled(w, "tbbSinR"));
        QVERIFY(!Enabled(w, "tbbSinL"));
    }

    void oneEmptyLineCopiedOverALine() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "\n"), f.Write("r.txt", "x\n"));
        f.Compare();
        f.Focus(f.Window().Pane(1));
        f.Window().tbbSinLClick();
        QCOMPARE(f.Window().State().FRightLines.Count(), 1);
        QCOMPARE(f.Window().Pane(2)->LineCount(), 1);
        QCOMPARE(f.PaneLines(2), QStringList{""});
        QCOMPARE(f.PaneMarks(2), QList<int>{-1});
        f.Window().nSave2Click();
        QCOMPARE(TWindowFixture::Read(f.Files() + "r.txt"), QByteArray("\n"));
    }

    void oneEmptyLineTakesACopy() {
        TWindowFixture f;
        const QString leftPath = f.Write("l.txt", "\n");
        f.LoadBoth(leftPath, f.Write("r.txt", "x\n"));
        f.Compare();
        QCOMPARE(f.Window().Pane(1)->MarkAt(1), 0);
        f.Focus(f.Window().Pane(2));
        f.Window().tbbSinRClick();
        QCOMPARE(f.PaneLines(1), QStringList{"x"});
        f.Window().nSave1Click();
        QCOMPARE(TWindowFixture::Read(leftPath), QByteArray("x\n"));
    }

    // Another file into a side with synchronised lines not saved asks the
    // question of closing: No keeps the side as it is, Yes saves the lines
    // to the side's file and then loads. Every way a file comes in asks.
    void loadOverUnsavedLinesAsks_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("save");
        for (const char* way : {"open dialog", "reload", "panel", "recent files"})
            for (bool save : {false, true})
                QTest::addRow("%s, %s", way, save ? "yes" : "no") << way << save;
    }

    void loadOverUnsavedLinesAsks() {
        QFETCH(QString, way);
        QFETCH(bool, save);
        TWindowFixture f;
        TFMain& w = f.Window();
        const QString leftPath = CopyYIntoLeft(f);
        const QString other = f.Write("other.txt", "z\r\n");
        const QByteArray synced = "a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n";
        const QStringList shown = f.PaneLines(1);
        f.Dialogs().Answers << (save ? QMessageBox::Yes : QMessageBox::No);
        if (way == "open dialog") {
            f.Dialogs().OpenAnswers << other;
            w.tbbOpenLeftClick();
        } else if (way == "reload") {
            w.tbbReLoadClick();
        } else if (way == "panel") {
            f.PickInPanel(1, QFile::encodeName(f.Files()), "other.txt", Qt::Key_Return);
        } else {
            w.AddOpenFile(QFile::encodeName(other));
            w.tbbOpenLeftDropdown(w.Commands().Button("tbbOpenLeft"));
            w.Commands().Menu("pmOpenFiles")->actions().first()->trigger();
        }
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Save changes to \"" + leftPath + "\"?");
        QCOMPARE(f.Dialogs().Asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        const bool reload = way == "reload";
        if (!save) {
            QCOMPARE(TWindowFixture::Read(leftPath), kLeftExample);
            QCOMPARE(w.FileName(TSide::Left), leftPath);
            QCOMPARE(w.StatusBar()->PanelText(1), leftPath);
            QVERIFY(w.Side(TSide::Left).Unsaved);
            QVERIFY(Enabled(w, "nSave1"));
            // Reload still loads the right side, which ends the comparison;
            // the left pane then shows its lines without the fillers.
            if (!reload)
                QCOMPARE(f.PaneLines(1), shown);
            w.nSave1Click();
            QCOMPARE(TWindowFixture::Read(leftPath), synced);
            return;
        }
        QCOMPARE(TWindowFixture::Read(leftPath), synced);
        QVERIFY(!w.Side(TSide::Left).Unsaved);
        QCOMPARE(w.FileName(TSide::Left), reload ? leftPath : other);
        QCOMPARE(f.PaneLines(1),
                 reload ? QStringList({"a", "b", "c", "d", "y", "e", "f"}) : QStringList{"z"});
    }

    // Yes, but the save fails: that is reported and the side is kept.
    void loadOverUnsavedLinesKeepsThemWhenTheSaveFails() {
        TWindowFixture f;
        const QString leftPath = CopyYIntoLeft(f);
        f.Dialogs().Answers << QMessageBox::Yes;
        f.Dialogs().OpenAnswers << f.Write("other.txt", "z\r\n");
        {
            const TFileSizeLimit fault(rlim_t(kLeftExample.size()));
            f.Window().tbbOpenLeftClick();
        }
        QCOMPARE(f.Dialogs().Asked.size(), 2);
        QCOMPARE(f.Dialogs().Asked[1].Text, "Cannot create file " + leftPath);
        QCOMPARE(TWindowFixture::Read(leftPath), kLeftExample);
        QCOMPARE(f.Window().FileName(TSide::Left), leftPath);
        QVERIFY(f.Window().Side(TSide::Left).Unsaved);
        QCOMPARE(f.PaneLines(1).size(), 7);
    }

    void saveAsKeepsTheSideFile() {
        TWindowFixture f;
        const QString leftPath = CopyYIntoLeft(f);
        const QString other = f.Files() + "other.txt";
        f.Dialogs().SaveAnswers << other;
        f.Window().nSaveAs1Click();
        QCOMPARE(f.Dialogs().SavePresets, QStringList{leftPath});
        QCOMPARE(TWindowFixture::Read(other), QByteArray("a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n"));
        QVERIFY(!Enabled(f.Window(), "nSave1"));
        QCOMPARE(f.Window().OpenFiles().value(0), other);
        QCOMPARE(f.Window().FileName(TSide::Left), leftPath);
        QCOMPARE(TWindowFixture::Read(leftPath), kLeftExample);
        // Save goes on writing to the file that was loaded.
        TWindowFixture::WriteBytes(QFile::encodeName(other), "kept\n");
        f.Window().nSave1Click();
        QCOMPARE(TWindowFixture::Read(leftPath), QByteArray("a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n"));
        QCOMPARE(TWindowFixture::Read(other), QByteArray("kept\n"));
    }

    // Save As asks before it replaces a file, and No goes back to the
    // dialog with the name that was chosen, as desktop dialogs do.
    void saveAsAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("names"); // the dialog's answers
        QTest::addColumn<QString>("written");   // "" when nothing is written
        QTest::newRow("new file: no question") << false << QList<QMessageBox::StandardButton>{}
                                               << QStringList{"other.txt"} << "other.txt";
        QTest::newRow("replace") << true << QList{QMessageBox::Yes} << QStringList{"other.txt"}
                                 << "other.txt";
        QTest::newRow("keep, then cancel")
            << true << QList{QMessageBox::No} << QStringList{"other.txt"} << "";
        QTest::newRow("keep, then another name")
            << true << QList{QMessageBox::No} << QStringList{"other.txt", "third.txt"}
            << "third.txt";
    }

    void saveAsAsksBeforeReplacing() {
        QFETCH(bool, exists);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, names);
        QFETCH(QString, written);
        TWindowFixture f;
        const QString leftPath = CopyYIntoLeft(f);
        const QByteArray old = "keep me\n";
        const QString other = f.Files() + "other.txt";
        if (exists)
            f.Write("other.txt", old);
        for (const QString& name : names)
            f.Dialogs().SaveAnswers << f.Files() + name;
        f.Dialogs().Answers = answers;
        const QByteArrayList recent = f.Window().OpenFiles();
        f.Window().nSaveAs1Click();

        QCOMPARE(f.Dialogs().Asked.size(), exists ? 1 : 0);
        if (exists) {
            QCOMPARE(f.Dialogs().Asked[0].Text,
                     "The file \"" + other + "\" already exists. Replace it?");
            QCOMPARE(f.Dialogs().Asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // After No the dialog opens again on the name that was kept.
        QStringList presets{leftPath};
        if (!answers.isEmpty() && answers[0] == QMessageBox::No)
            presets << other;
        QCOMPARE(f.Dialogs().SavePresets, presets);
        const QByteArray saved = "a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n";
        if (written != "other.txt" && exists)
            QCOMPARE(TWindowFixture::Read(other), old);
        if (written.isEmpty()) {
            QVERIFY(Enabled(f.Window(), "nSave1"));
            QCOMPARE(f.Window().OpenFiles(), recent);
        } else {
            QCOMPARE(TWindowFixture::Read(f.Files() + written), saved);
            QVERIFY(!Enabled(f.Window(), "nSave1"));
            QCOMPARE(f.Window().OpenFiles().value(0), f.Files() + written);
        }
    }

    void saveWritesTheListedBytes_data() { TWindowFixture::AddByteNameRows(); }

    void saveWritesTheListedBytes() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, lookAlike);
        TWindowFixture f;
        const QByteArray folder = QFile::encodeName(f.Files());
        TWindowFixture::WriteBytes(folder + name, "a\r\nb\r\n");
        TWindowFixture::WriteBytes(folder + lookAlike, "other\n");
        f.Write("r.txt", "a\r\nx\r\n");
        f.PickInPanel(1, folder, name, Qt::Key_Return);
        f.PickInPanel(2, folder, "r.txt", Qt::Key_Return);
        f.Compare();
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setCursorPosition(1, 0);
        f.Window().tbbSinRClick();
        f.Window().nSave1Click();
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QCOMPARE(TWindowFixture::ReadBytes(folder + name), QByteArray("a\r\nx\r\n"));
        QCOMPARE(TWindowFixture::ReadBytes(folder + lookAlike), QByteArray("other\n"));

        // Save As offers the name as text; taking it unchanged is that file,
        // not the one the text would name.
        f.Dialogs().SaveAnswers << DisplayFileName(folder + name);
        f.Dialogs().Answers << QMessageBox::Yes;
        TWindowFixture::WriteBytes(folder + name, "changed\n");
        f.Window().nSaveAs1Click();
        QCOMPARE(f.Dialogs().SavePresets, QStringList{DisplayFileName(folder + name)});
        QCOMPARE(f.Dialogs().Asked.size(), 1); // it exists: replace?
        QCOMPARE(TWindowFixture::ReadBytes(folder + name), QByteArray("a\r\nx\r\n"));
        QCOMPARE(TWindowFixture::ReadBytes(folder + lookAlike), QByteArray("other\n"));
    }

    void failedSaveChangesNothing() {
        TWindowFixture f;
        CopyYIntoLeft(f);
        f.Window().SetFileName(TSide::Left, QFile::encodeName(f.Files() + "no/such/folder/l.txt"));
        f.Window().nSave1Click();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text,
                 "Cannot create file " + f.Files() + "no/such/folder/l.txt");
        QCOMPARE(f.Window().State().FLeftLines.Count(), 7);
        QVERIFY(Enabled(f.Window(), "nSave1"));
    }

    // A write that fails at its end (full disk, size limit) must neither
    // empty the file nor count as saved.
    void failedWriteKeepsTheFile_data() {
        QTest::addColumn<bool>("fullVolume");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save, write failure") << false << false;
        QTest::newRow("save, full volume") << true << false;
        QTest::newRow("save as over a file, write failure") << false << true;
    }

    void failedWriteKeepsTheFile() {
        QFETCH(bool, fullVolume);
        QFETCH(bool, saveAs);
        const TSmallVolume volume(64);
        if (fullVolume && !volume.Mounted())
            QSKIP(qPrintable(volume.Reason()));
        TWindowFixture f;
        const QString folder = fullVolume ? volume.Path() + '/' : f.Files();
        const QString leftPath = folder + "l.txt";
        QVERIFY(WriteFixture(leftPath, kLeftExample));
        f.LoadBoth(leftPath, f.Write("r.txt", kRightExample));
        f.Compare();
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setCursorPosition(4, 0);
        f.Window().tbbSinRClick();
        const QString target = saveAs ? f.Write("other.txt", kLeftExample) : leftPath;
        f.Dialogs().SaveAnswers << target;
        const QByteArrayList recent = f.Window().OpenFiles();
        if (fullVolume)
            volume.Fill();
        {
            const TFileSizeLimit fault(fullVolume ? RLIM_INFINITY : rlim_t(kLeftExample.size()));
            if (saveAs)
                f.Window().nSaveAs1Click();
            else
                f.Window().nSave1Click();
        }
        QVERIFY(!f.Dialogs().Asked.isEmpty());
        QCOMPARE(f.Dialogs().Asked.last().Text, "Cannot create file " + target);
        QCOMPARE(TWindowFixture::Read(target), kLeftExample);
        QVERIFY(f.Window().Side(TSide::Left).Unsaved);
        QVERIFY(Enabled(f.Window(), "nSave1"));
        QCOMPARE(f.Window().OpenFiles(), recent);
    }

    // A file the user may not write is not replaced by Save, though its
    // folder would take a new file of that name.
    void readOnlyFileIsNotSaved() {
        TWindowFixture f;
        const QString leftPath = CopyYIntoLeft(f);
        const QByteArray name = QFile::encodeName(leftPath);
        if (geteuid() == 0)
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(name.constData(), 0444), 0);
        QCOMPARE(::chmod(QFile::encodeName(f.Files()).constData(), 0777), 0);
        {
            const TAsPlainUser plain;
            if (!plain.Active())
                QSKIP("root may write any file and cannot act as nobody here");
            f.Window().nSave1Click();
        }
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Cannot create file " + leftPath);
        QCOMPARE(TWindowFixture::Read(leftPath), kLeftExample);
        QVERIFY(!QFileInfo(leftPath).isWritable() || geteuid() == 0);
        QVERIFY(f.Window().Side(TSide::Left).Unsaved);
        QVERIFY(Enabled(f.Window(), "nSave1"));
    }

    void loadFailure_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.txt";
        QTest::newRow("folder") << "folder";
        QTest::newRow("no read permission") << "secret.txt";
        QTest::newRow("fifo without a writer") << "pipe"; // must not freeze the window
    }
    void loadFailure() {
        QFETCH(QString, name);
        if (name == "secret.txt" && geteuid() == 0)
            QSKIP("root reads every file");
        TWindowFixture f;
        QDir(f.Files()).mkdir("folder");
        QFile::setPermissions(f.Write("secret.txt", "s\n"), QFileDevice::WriteOwner);
        QCOMPARE(mkfifo(QFile::encodeName(f.Files() + "pipe").constData(), 0600), 0);
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        f.Window().SetFileName(TSide::Right, QFile::encodeName(f.Files() + name));
        f.Window().LoadSide(2);
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Cannot open file " + f.Files() + name);
        QCOMPARE(f.Dialogs().Asked[0].Icon, QMessageBox::Critical);
        // The side keeps its lines, the comparison is gone and nothing can
        // walk the emptied lists.
        QCOMPARE(f.Window().State().FRightLines.Count(), 7);
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(f.Window().Pane(1)->MarkCount(), 0);
        QVERIFY(!Enabled(f.Window(), "nNextdiff"));
        f.Window().nNextdiffClick();
        f.Focus(f.Window().Pane(1));
        f.Window().nSincronizeClick();
        QCOMPARE(f.Window().StatusBar()->PanelText(3), f.Files() + "r.txt");
        // The lines still belong to r.txt, and so does the side's name.
        QCOMPARE(f.Window().FileName(TSide::Right), f.Files() + "r.txt");
        QCOMPARE(f.Window().OpenFiles().size(), 2);
    }

    // With no comparison shown there is nothing to take down: a file that
    // cannot be read leaves both panes where the user had them.
    void failedLoadKeepsThePlainPanes() {
        TWindowFixture f;
        TFMain& w = f.Window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += QByteArray::number(i) + '\n';
        f.LoadBoth(f.Write("l.txt", lines), f.Write("r.txt", lines));
        TTextPane* left = w.Pane(1);
        TTextPane* right = w.Pane(2);
        left->setSelection(49, 0, 52, 2);
        right->SetCaret(60, 2);
        left->SetTopLine(40);
        right->SetTopLine(45);
        w.SetFileName(TSide::Left, QFile::encodeName(f.Files() + "missing.txt"));
        w.LoadSide(1);
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(left->TopLine(), 40);
        QCOMPARE(right->TopLine(), 45);
        QCOMPARE(left->SelectedDisplayText(), QString("49\n50\n51\n52"));
        QCOMPARE(right->CaretLine(), 60);
        QCOMPARE(right->CaretCol(), 2);
    }

    void oddFilesLoadAndCompare_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one line without break") << QByteArray("only") << 1;
        QTest::newRow("one empty line") << QByteArray("\r\n") << 1;
        QTest::newRow("first byte NUL") << QByteArray("\0abc\n", 5) << 0;
        QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\nd\n", 8) << 2;
        QTest::newRow("mixed breaks") << QByteArray("1\r\n2\r3\n4") << 4;
        QTest::newRow("binary") << QByteArray("\x01\xff\xfe\x80\n\x7f\x1b[0m\n") << 2;
        QTest::newRow("invalid UTF-8") << QByteArray("caf\xe9\n\xc3\x28\n") << 2;
        QTest::newRow("one line of 10 MB") << QByteArray(10 * 1024 * 1024, 'z') << 1;
    }
    void oddFilesLoadAndCompare() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        TWindowFixture f;
        f.LoadBoth(f.Write("odd", bytes), f.Write("plain.txt", "abc\n"));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QCOMPARE(f.Window().State().FLeftLines.Count(), lines);
        QCOMPARE(f.Window().Pane(1)->LineCount(), lines);
        QCOMPARE(Enabled(f.Window(), "nCmp"), lines > 0);
        f.Compare();
        QCOMPARE(f.Window().State().FCompared, lines > 0);
    }

    // A close request on the progress dialog (its close box, Alt+F4) is a Stop.
    void stopDuringTheFirstStep_data() {
        QTest::addColumn<bool>("closeRequest");
        QTest::newRow("Stop button") << false;
        QTest::newRow("close request") << true;
    }

    void stopDuringTheFirstStep() {
        QFETCH(bool, closeRequest);
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TFProgr*>(top)) {
                    sawDialog = progress->isVisible() && !f.Window().isEnabled();
                    if (closeRequest)
                        sawDialog = !progress->close() && sawDialog; // it stays open
                    else
                        QTest::mouseClick(progress->findChild<QPushButton*>("btCancel"),
                                          Qt::LeftButton);
                }
        });
        f.Compare();
        QVERIFY(sawDialog);
        QVERIFY(f.Window().isEnabled());
        QVERIFY(!f.Window().Comparing());
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(f.Window().Pane(1)->MarkCount() + f.Window().Pane(2)->MarkCount(), 0);
        QVERIFY(!Enabled(f.Window(), "nNextdiff"));
        QVERIFY(Enabled(f.Window(), "nCmp"));
        f.Compare();
        QVERIFY(f.Window().State().FCompared);
    }

    // The panes after a comparison are the aligned display texts with their
    // marks, however the window gets there.
    void alignedPanesAreTheDisplayTexts_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::newRow("worked example") << kLeftExample << kRightExample;
        QTest::newRow("fillers at the top of both panes in turn")
            << QByteArray("p\nq\nc\nd\ne\n") << QByteArray("c\nx\ny\nz\nd\ne\n");
        QTest::newRow("blocks of fillers, tabs, a longer right side")
            << QByteArray("\tk\nm\nn\no\n") << QByteArray("1\n2\n3\n\tk\nm\nw\nn\no\nt\nu\n");
        QTest::newRow("nothing in common") << QByteArray("a\nb\n") << QByteArray("c\nd\ne\n");
        QTest::newRow("identical") << QByteArray("a\nb\n") << QByteArray("a\nb\n");
        QTest::newRow("one empty line each") << QByteArray("\n") << QByteArray("\n");
        QByteArray big, edited;
        for (int i = 0; i < 3000; ++i) {
            big += "line " + QByteArray::number(i) + '\n';
            if (i % 97 == 5)
                edited += "new " + QByteArray::number(i) + "\nnew too\n";
            else if (i % 89 != 3)
                edited += "line " + QByteArray::number(i) + '\n';
        }
        QTest::newRow("many edits") << big << edited;
    }
    void alignedPanesAreTheDisplayTexts() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", left), f.Write("r.txt", right));
        f.Compare();
        QVERIFY(f.Window().State().FCompared);
        for (int side : {1, 2}) {
            const TComparisonState& state = f.Window().State();
            const TLineList& lines = side == 1 ? state.FLeftLines : state.FRightLines;
            const TDisplayText shown =
                BuildDisplayText(lines, side == 1 ? &state.FLeftSync : &state.FRightSync, false,
                                 SystemCodePagePair());
            TTextPane* pane = f.Window().Pane(side);
            QCOMPARE(pane->text().toUtf8(), shown.Text);
            QCOMPARE(pane->LineCount(), shown.RowCount);
            QList<int> marks(shown.RowCount, -1);
            for (int line : shown.DifferenceLines)
                marks[line - 1] = 0;
            for (int line : shown.FillerLines)
                marks[line - 1] = 1;
            QCOMPARE(f.PaneMarks(side), marks);
            QCOMPARE(pane->MarkCount(),
                     int(shown.DifferenceLines.size() + shown.FillerLines.size()));
        }
    }

    // A compared pane is made plain again for the next comparison or load;
    // what changed its rows since (synchronising, the coding switch) is
    // shown as it now is, never cut by taking out rows that were fillers.
    void shownAlignmentMadePlainAgain_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QList<int>>("leftMarks");
        const QStringList aligned{"a", "b", "c", "d", "", "e", "f"};
        const QList<int> alignedMarks{-1, 0, -1, -1, 1, -1, -1};
        QTest::newRow("compare again") << "" << aligned << alignedMarks;
        QTest::newRow("coding switched") << "coding" << aligned << alignedMarks;
        QTest::newRow("synchronised") << "sync" << QStringList{"a", "b", "c", "d", "y", "e", "f"}
                                      << QList<int>{-1, 0, -1, -1, -1, -1, -1};
        QTest::newRow("right loaded again")
            << "load" << QStringList{"a", "b", "c", "d", "e", "f"} << QList<int>(6, -1);
    }
    void shownAlignmentMadePlainAgain() {
        QFETCH(QString, between);
        TWindowFixture f;
        if (between == "sync") {
            CopyYIntoLeft(f);
        } else {
            f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
            f.Compare();
            if (between == "coding")
                f.Window().nTranslClick();
        }
        if (between == "load")
            f.Window().LoadSide(2);
        else
            f.Compare();
        QTEST(f.PaneLines(1), "left");
        QTEST(f.PaneMarks(1), "leftMarks");
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c", "d", "y", "e", "f"}));
    }

    // A Stop pressed in any phase of a comparison ends it as a Stop in the
    // search does: plain texts, no marks, nothing to walk, and Compare again
    // works.
    void stopInEveryPhase_data() {
        QTest::addColumn<int>("phase");
        QTest::newRow("index") << int(TFMain::TPhase::Index);
        QTest::newRow("search") << int(TFMain::TPhase::Search);
        QTest::newRow("align") << int(TFMain::TPhase::Align);
        QTest::newRow("marks") << int(TFMain::TPhase::Marks);
    }
    void stopInEveryPhase() {
        QFETCH(int, phase);
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        f.Window().SetPhaseHook([&](TFMain::TPhase now) {
            if (int(now) != phase)
                return;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TFProgr*>(top))
                    progress->btCancel->click();
        });
        f.Compare();
        f.Window().SetPhaseHook({});
        QVERIFY(!f.Window().State().FCompared);
        QVERIFY(f.Window().isEnabled());
        QVERIFY(!f.Window().Comparing());
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c", "d", "y", "e", "f"}));
        QCOMPARE(f.Window().Pane(1)->MarkCount() + f.Window().Pane(2)->MarkCount(), 0);
        QVERIFY(!Enabled(f.Window(), "nNextdiff"));
        f.Compare();
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c", "d", "", "e", "f"}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, -1, -1, 0, -1, -1}));
    }

    // A line too long to show whole is cut in the pane only: lines that
    // differ beyond the cut still differ, and synchronising and saving carry
    // them whole.
    void longLinesStayWhole() {
        const QByteArray start(qsizetype(kLongestShownLine) + 10, 'x');
        TWindowFixture f;
        const QString leftPath = f.Write("l.txt", "a\r\n" + start + "L\r\nz\r\n");
        f.LoadBoth(leftPath, f.Write("r.txt", "a\r\n" + start + "R\r\nz\r\n"));
        f.Compare();
        const QString shown = QString(qsizetype(kLongestShownLine), 'x') + QChar(0x2026);
        QCOMPARE(f.PaneLines(1), QStringList({"a", shown, "z"}));
        QCOMPARE(f.PaneLines(2), QStringList({"a", shown, "z"}));
        QCOMPARE(f.PaneMarks(1), QList<int>({-1, 0, -1}));
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setCursorPosition(1, 0);
        f.Window().tbbSinRClick();
        QCOMPARE(f.PaneLines(1), QStringList({"a", shown, "z"}));
        f.Window().nSave1Click();
        QCOMPARE(TWindowFixture::Read(leftPath), "a\r\n" + start + "R\r\nz\r\n");
    }

    // Once the synchronised lines are written (here elsewhere, by Save As),
    // Reload asks nothing and takes the file as it is.
    void reloadDropsSynchronisedLines() {
        TWindowFixture f;
        CopyYIntoLeft(f);
        f.Dialogs().SaveAnswers << f.Files() + "copy.txt";
        f.Window().nSaveAs1Click();
        f.Window().tbbReLoadClick();
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QCOMPARE(f.Window().State().FLeftLines.Count(), 6);
        QVERIFY(!f.Window().State().FLeftModified);
        QVERIFY(!Enabled(f.Window(), "nSave1"));
    }

    void closeAsksAboutUnsavedLines() {
        TWindowFixture f;
        const QString leftPath = CopyYIntoLeft(f);

        f.Dialogs().Answers << QMessageBox::Cancel;
        QVERIFY(!f.Window().close());
        QCOMPARE(f.Dialogs().Asked.last().Text, "Save changes to \"" + leftPath + "\"?");
        QVERIFY(f.Window().isVisible());

        f.Dialogs().Answers << QMessageBox::Yes;
        QVERIFY(f.Window().close());
        QCOMPARE(TWindowFixture::Read(leftPath), QByteArray("a\r\nb\r\nc\r\nd\r\ny\r\ne\r\nf\r\n"));
    }

    void closeWithoutChangesAsksNothing() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeftExample), f.Write("r.txt", kRightExample));
        f.Compare();
        QVERIFY(f.Window().close());
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }
};

QTEST_MAIN(TestWindowText)
#include "test_window_text.moc"
