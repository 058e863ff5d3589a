// Find and Find Next in the real main window: which pane, what is selected,
// how far the pane scrolls, the not-found message and the enabling.
#include "Commands.h"
#include "FileListGrid.h"
#include "TextPane.h"
#include "UnSearch.h"
#include "WindowFixture.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

struct TSelection {
    int Line, From, EndLine, To;
    bool operator==(const TSelection&) const = default;
};

// 1-based lines, 0-based character columns.
TSelection SelectionOf(TTextPane* pane) {
    int lineFrom = 0, from = 0, lineTo = 0, to = 0;
    pane->getSelection(&lineFrom, &from, &lineTo, &to);
    return {lineFrom + 1, from, lineTo + 1, to};
}

bool Enabled(TFMain& w, const char* name) {
    if (QAction* item = w.Commands().Item(name))
        return item->isEnabled();
    return w.Commands().Button(name)->isEnabled();
}

QString FindState(TFMain& w) {
    QString state;
    for (const char* name : {"nFind", "tbbFind", "nAgFind", "tbbAgFind"})
        state += Enabled(w, name) ? '1' : '0';
    return state;
}

} // namespace

namespace {
char* toString(const TSelection& s) {
    return QTest::toString(
        QStringLiteral("%1:%2-%3:%4").arg(s.Line).arg(s.From).arg(s.EndLine).arg(s.To));
}

} // namespace

class TestWindowFind : public QObject {
    Q_OBJECT
private slots:
    void enablingFollowsThePaneFocus() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QCOMPARE(FindState(w), QStringLiteral("0000"));
        f.LoadBoth(f.Write("l.txt", "x one\r\n"), f.Write("r.txt", "two\r\n"));
        f.Focus(w.Pane(1));
        // Find Next waits for a text confirmed in the dialog.
        QCOMPARE(FindState(w), QStringLiteral("1100"));
        f.Dialogs().SearchAnswers = {{QString()}};
        QTest::keyClick(w.Pane(1), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(f.Dialogs().Searches, 1);
        QCOMPARE(FindState(w), QStringLiteral("1100"));
        f.Dialogs().SearchAnswers = {{QStringLiteral("one")}};
        QTest::keyClick(w.Pane(1), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(FindState(w), QStringLiteral("1111"));

        QCOMPARE(SelectionOf(w.Pane(1)), (TSelection{1, 2, 1, 5}));

        f.Focus(w.Panel(1));
        QCOMPARE(FindState(w), QStringLiteral("0000"));
        f.Dialogs().Asked.clear();
        f.Dialogs().SearchAnswers = {{QStringLiteral("two")}};
        QTest::keyClick(w.Panel(1), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(w.Panel(1), Qt::Key_F3);
        w.nFindClick(); // the handlers check the focus themselves too
        w.nAgFindClick();
        QCOMPARE(f.Dialogs().Searches, 2);
        QVERIFY(f.Dialogs().Asked.isEmpty());

        f.Focus(w.Pane(2));
        QCOMPARE(FindState(w), QStringLiteral("1111"));
    }

    void findThenFindNextInTheFocusedPane() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "the cat\r\nno\r\ncat and Cat\r\n"),
                   f.Write("r.txt", "cat cat cat\r\n"));
        f.Focus(w.Pane(1));
        f.Dialogs().SearchAnswers = {{QStringLiteral("CAT")}};
        QTest::keyClick(w.Pane(1), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(SelectionOf(w.Pane(1)), (TSelection{1, 4, 1, 7}));
        // The caret stays at the start of the hit.
        QCOMPARE(w.Pane(1)->CaretLine(), 1);
        QCOMPARE(w.Pane(1)->CaretCol(), 5);
        QTest::keyClick(w.Pane(1), Qt::Key_F3);
        QCOMPARE(SelectionOf(w.Pane(1)), (TSelection{3, 0, 3, 3}));
        QTest::keyClick(w.Pane(1), Qt::Key_F3);
        QCOMPARE(SelectionOf(w.Pane(1)), (TSelection{3, 8, 3, 11}));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        // Past the last hit: the message, and the last hit stays selected.
        QTest::keyClick(w.Pane(1), Qt::Key_F3);
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(SelectionOf(w.Pane(1)), (TSelection{3, 8, 3, 11}));
        // The other pane was never searched.
        QVERIFY(!w.Pane(2)->hasSelectedText());
        QCOMPARE(w.Search().History(), QStringList({"CAT"}));
    }

    void notFoundMessage_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("message");
        QTest::newRow("shown lower-cased")
            << "Hello" << false << "Search string \"hello\" not found";
        QTest::newRow("case kept") << "Hello" << true << "Search string \"Hello\" not found";
        QTest::newRow("placeholders are text")
            << "%s%d%%" << false << "Search string \"%s%d%%\" not found";
        QTest::newRow("empty") << "" << false << "Search string \"\" not found";
    }

    void notFoundMessage() {
        QFETCH(QString, pattern);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, message);
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "x hello\r\n"), f.Write("r.txt", "nothing\r\n"));
        f.Focus(w.Pane(2));
        f.Dialogs().SearchAnswers = {{pattern, caseSensitive}};
        w.nFindClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        const TScriptedDialogs::TQuestion asked = f.Dialogs().Asked.first();
        QCOMPARE(asked.Text, message);
        QCOMPARE(asked.Caption, QStringLiteral("Information"));
        QCOMPARE(asked.Icon, QMessageBox::Information);
        QCOMPARE(asked.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!w.Pane(2)->hasSelectedText());
    }

    void cancelSearchesNothing() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "a cat\r\n"), f.Write("r.txt", "b\r\n"));
        f.Focus(w.Pane(1));
        f.Dialogs().SearchAnswers = {{QStringLiteral("cat"), false, false, false}};
        w.nFindClick();
        QVERIFY(!w.Pane(1)->hasSelectedText());
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QVERIFY(w.Search().History().isEmpty());
        QCOMPARE(FindState(w), QStringLiteral("1100"));
    }

    // Displayed characters, not file bytes: a Cyrillic word found in any case.
    void findsInTheDisplayedText() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "x\r\n"), f.Write("r.txt", "\tПривет мир_МИР мир\r\n"));
        f.Focus(w.Pane(2));
        f.Dialogs().SearchAnswers = {{QStringLiteral("МИР"), false, true}};
        w.nFindClick();
        // The tab shows as eight spaces; "мир_" is a whole word too.
        QCOMPARE(w.Pane(2)->selectedText(), QStringLiteral("мир"));
        int line = 0, index = 0;
        w.Pane(2)->getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        QCOMPARE(w.Pane(2)->CaretCol(), 16);
        QTest::keyClick(w.Pane(2), Qt::Key_F3);
        QCOMPARE(w.Pane(2)->CaretCol(), 20);
        QTest::keyClick(w.Pane(2), Qt::Key_F3);
        QCOMPARE(w.Pane(2)->CaretCol(), 24);
    }

    // The pane moves only as far as shows the hit; the other keeps its place.
    void hitsScrollTheLeastIntoView() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QByteArray text;
        for (int i = 1; i <= 300; ++i)
            text += i == 150   ? "needle\r\n"
                    : i == 280 ? QByteArray(400, ' ') + "far\r\n"
                               : "hay\r\n";
        f.LoadBoth(f.Write("l.txt", text), f.Write("r.txt", text));
        TTextPane* pane = w.Pane(1);
        const int visible = int(pane->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        QVERIFY(visible > 3 && visible < 140);
        f.Focus(pane);
        f.Dialogs().SearchAnswers = {{QStringLiteral("needle")}};
        w.nFindClick();
        QCOMPARE(pane->CaretLine(), 150);
        QCOMPARE(pane->TopLine() + visible - 1, 150);
        QCOMPARE(pane->LeftChar(), 1);
        QCOMPARE(w.Pane(2)->TopLine(), 1);

        f.Dialogs().SearchAnswers = {{QStringLiteral("far")}};
        w.nFindClick();
        QCOMPARE(pane->CaretLine(), 280);
        QCOMPARE(pane->TopLine() + visible - 1, 280);
        // Column 401 is now the last one in view, not further in.
        const int columns = (pane->viewport()->width() - pane->marginWidth(0)) /
                            int(pane->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 32UL, " "));
        QVERIFY(qAbs(pane->LeftChar() + columns - 1 - 401) <= 1);
        QCOMPARE(w.Pane(2)->TopLine(), 1);
        QCOMPARE(w.Pane(2)->LeftChar(), 1);

        // A hit above the view, from a caret put there without scrolling:
        // its line becomes the top line.
        pane->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                            pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 99UL));
        QVERIFY(pane->TopLine() > 150);
        f.Dialogs().SearchAnswers = {{QStringLiteral("needle")}};
        w.nFindClick();
        QCOMPARE(pane->TopLine(), 150);
        QCOMPARE(pane->LeftChar(), 1);
    }

    void findButtonsSearchThePane() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "x\r\n"), f.Write("r.txt", "a b a\r\n"));
        f.Focus(w.Pane(2));
        f.Dialogs().SearchAnswers = {{QStringLiteral("a")}};
        QTest::mouseClick(w.Commands().ButtonWidget("tbbFind"), Qt::LeftButton);
        QCOMPARE(w.Pane(2)->CaretCol(), 1);
        QCOMPARE(f.Dialogs().Searches, 1);
        QTest::mouseClick(w.Commands().ButtonWidget("tbbAgFind"), Qt::LeftButton);
        QCOMPARE(w.Pane(2)->CaretCol(), 5);
        QTest::mouseClick(w.Commands().ButtonWidget("tbbAgFind"), Qt::LeftButton);
        QCOMPARE(f.Dialogs().Asked.size(), 1);
    }

    // Find begins at the caret itself, Find Next after the hit shown; with
    // the caret put elsewhere, Find Next begins at the caret.
    void findStartsAtTheCaret() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "aaa x\r\naa\r\n"), f.Write("r.txt", "b\r\n"));
        TTextPane* pane = w.Pane(1);
        f.Focus(pane);
        QCOMPARE(pane->CaretLine(), 1);
        QCOMPARE(pane->CaretCol(), 1);
        f.Dialogs().SearchAnswers = {{QStringLiteral("aa")}};
        w.nFindClick();
        QCOMPARE(SelectionOf(pane), (TSelection{1, 0, 1, 2}));
        w.nAgFindClick();
        QCOMPARE(SelectionOf(pane), (TSelection{1, 1, 1, 3}));
        w.nAgFindClick();
        QCOMPARE(SelectionOf(pane), (TSelection{2, 0, 2, 2}));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        // Find again from the dialog: the hit at the caret is found again.
        f.Dialogs().SearchAnswers = {{QStringLiteral("aa")}};
        w.nFindClick();
        QCOMPARE(SelectionOf(pane), (TSelection{2, 0, 2, 2}));
        // A caret moved onto a hit without selecting it: Find Next finds it.
        pane->SetCaret(1, 2);
        w.nAgFindClick();
        QCOMPARE(SelectionOf(pane), (TSelection{1, 1, 1, 3}));
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }
};

QTEST_MAIN(TestWindowFind)
#include "test_window_find.moc"
