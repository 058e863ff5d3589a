/*
 * Drives the find dialog by simulated keys and clicks and checks what it returns, remembers and
 * shows. Execute holds its caller until the dialog closes, so a test cannot act after calling it;
 * it passes ExecuteWith a step that runs inside the dialog's own event loop, and that step has to
 * close the dialog. Confirm is the shortest such run. Each test builds its own dialog, so text and
 * history carry over between runs within one test but not between tests.
 */
#include "UnSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `step` once the dialog is up, then Execute's result.
int ExecuteWith(TSearch& dialog, std::function<void()> step) {
    // The timer is queued before Execute starts and fires once events are processed. With the
    // dialog as context object, the call is dropped if the dialog is gone.
    QTimer::singleShot(0, &dialog, [&dialog, step] {
        // On failure the macro returns from this lambda, so the step runs only on a visible
        // dialog.
        QTRY_VERIFY(dialog.isVisible());
        step();
    });
    return dialog.Execute();
}

// Accepts the dialog with the given text and ignores the result. Capturing by reference works
// because ExecuteWith returns only after the dialog has closed.
void Confirm(TSearch& dialog, const QString& text) {
    ExecuteWith(dialog, [&] {
        // Replaces the whole text, so what an earlier run left in the box does not mix with the
        // new text.
        dialog.cbFindText->setEditText(text);
        QTest::keyClick(dialog.cbFindText->lineEdit(), Qt::Key_Return);
    });
}

} // namespace

class TestUnSearch : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void okByEnterKeepsTextAndHistory();
    void cancelChangesNothing();
    void historyNewestFirstWithoutDuplicates();
    void helpKeepsTheDialogOpen();
};

void TestUnSearch::layout() {
    TSearch dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Find Text"));
    QCOMPARE(dialog.size(), QSize(359, 156));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.Label1->pos(), QPoint(8, 16));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("&Text to find"));
    QCOMPARE(dialog.Label1->buddy(), dialog.cbFindText);
    QCOMPARE(dialog.cbFindText->pos(), QPoint(108, 12));
    QCOMPARE(dialog.cbFindText->width(), 245);
    QVERIFY(dialog.cbFindText->isEditable());
    QCOMPARE(dialog.GroupBox4->geometry(), QRect(4, 44, 170, 65));
    QCOMPARE(dialog.GroupBox4->title(), QStringLiteral(" Options "));
    QCOMPARE(dialog.cbSize->parentWidget(), dialog.GroupBox4);
    QCOMPARE(dialog.cbSize->pos(), QPoint(12, 20));
    QCOMPARE(dialog.cbSize->text(), QStringLiteral("&Case sensitive"));
    QVERIFY(!dialog.cbSize->isChecked());
    QCOMPARE(dialog.cbWholeWord->pos(), QPoint(12, 40));
    QCOMPARE(dialog.cbWholeWord->text(), QStringLiteral("&Whole words only"));
    QVERIFY(!dialog.cbWholeWord->isChecked());
    QCOMPARE(dialog.GroupBox3->geometry(), QRect(184, 44, 170, 65));
    QCOMPARE(dialog.GroupBox3->title(), QStringLiteral(" Direction "));
    QCOMPARE(dialog.rbForward->pos(), QPoint(12, 18));
    QCOMPARE(dialog.rbForward->text(), QStringLiteral("Forwar&d"));
    QVERIFY(dialog.rbForward->isChecked());
    QCOMPARE(dialog.rbBack->text(), QStringLiteral("&Backward"));
    QVERIFY(!dialog.rbBack->isEnabled());
    // This dialog is never shown, so isVisible would be false for every child; isHidden tells that
    // this button was hidden explicitly.
    QVERIFY(dialog.rbBack->isHidden());
    QCOMPARE(dialog.Bevel1->pos(), QPoint(4, 118));
    QCOMPARE(dialog.Bevel1->width(), 353);
    const QList<QPushButton*> buttons = {dialog.Button1, dialog.Button2, dialog.Button3};
    const QStringList texts = {"OK", "Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        // The buttons start at x = 112, 196 and 280, which leaves 9 pixels between neighbours.
        QCOMPARE(buttons[i]->geometry(), QRect(112 + 84 * i, 128, 75, 23));
        QCOMPARE(buttons[i]->text(), texts[i]);
    }
    QVERIFY(dialog.Button1->isDefault());
    QCOMPARE(dialog.FindText(), QString());
    QVERIFY(dialog.History().isEmpty());
}

void TestUnSearch::okByEnterKeepsTextAndHistory() {
    TSearch dialog;
    dialog.cbSize->setChecked(true);
    bool focused = false;
    const int result = ExecuteWith(dialog, [&] {
        QTRY_VERIFY(dialog.isActiveWindow());
        // Stored here and checked after Execute returns, because a failing check inside the lambda
        // would skip the Return that closes the dialog.
        focused = dialog.focusWidget() == dialog.cbFindText;
        QTest::keyClicks(dialog.cbFindText->lineEdit(), QStringLiteral("Needle"));
        QTest::keyClick(dialog.cbFindText->lineEdit(), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(focused);
    QCOMPARE(dialog.FindText(), QStringLiteral("Needle"));
    QCOMPARE(dialog.History(), QStringList({"Needle"}));
    QVERIFY(dialog.Options().CaseSensitive);
    QVERIFY(!dialog.Options().WholeWords);
    // Shown again, the text and options are still there.
    QString shown;
    ExecuteWith(dialog, [&] {
        shown = dialog.cbFindText->currentText();
        // Closes the second run without confirming; the text was read first, while the dialog was
        // still up.
        dialog.reject();
    });
    QCOMPARE(shown, QStringLiteral("Needle"));
}

void TestUnSearch::cancelChangesNothing() {
    TSearch dialog;
    Confirm(dialog, QStringLiteral("first"));
    const int result = ExecuteWith(dialog, [&] {
        dialog.cbFindText->setEditText(QStringLiteral("second"));
        QTest::keyClick(dialog.cbFindText->lineEdit(), Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Only the confirmed text is in the history; "second" was typed but never accepted.
    QCOMPARE(dialog.History(), QStringList({"first"}));
}

void TestUnSearch::historyNewestFirstWithoutDuplicates() {
    TSearch dialog;
    for (const char* text : {"abc", "xyz", "abc"})
        Confirm(dialog, QString::fromLatin1(text));
    // After two runs the list is xyz, abc. Confirming abc again moves it to the front instead of
    // adding a second copy.
    QCOMPARE(dialog.History(), QStringList({"abc", "xyz"}));
    // Typed over an item of another case, the typed text is what counts.
    Confirm(dialog, QStringLiteral("ABC"));
    // Entries are compared with regard to case, so ABC is a new entry and abc keeps its place
    // behind it.
    QCOMPARE(dialog.History(), QStringList({"ABC", "abc", "xyz"}));
    QCOMPARE(dialog.FindText(), QStringLiteral("ABC"));
}

void TestUnSearch::helpKeepsTheDialogOpen() {
    TSearch dialog;
    QSignalSpy help(&dialog, &TSearch::OnHelpRequested);
    bool stillOpen = false;
    ExecuteWith(dialog, [&] {
        QTest::mouseClick(dialog.Button3, Qt::LeftButton);
        // Has to be read before reject, which hides the dialog whatever the help button did.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    QVERIFY(stillOpen);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.first().first().toInt(), 18);
}

QTEST_MAIN(TestUnSearch)
#include "test_unsearch.moc"
