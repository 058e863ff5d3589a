// Files changed by other programs while the window shows them, and loads
// that are stopped.
#include "Commands.h"
#include "FProgr.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

enum class TChange { Rewritten, Replaced, ReplacedByLink, Deleted };

const QByteArray kLeft = "a\r\nb\r\nc\r\n";
const QByteArray kRight = "a\r\nx\r\nc\r\n";

// `count` numbered lines, with `changed` in place of line 3.
QByteArray Numbered(int count, const QByteArray& changed = "3") {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += (i == 3 ? changed : QByteArray::number(i)) + "\r\n";
    return text;
}

void Change(TWindowFixture& f, const QString& path, TChange change) {
    const QByteArray name = QFile::encodeName(path);
    switch (change) {
    case TChange::Rewritten:
        f.Write(QFileInfo(path).fileName(), "changed elsewhere\r\n");
        break;
    case TChange::Replaced:
        f.Write("new.txt", kLeft); // the same text, another file
        QCOMPARE(::rename(QFile::encodeName(f.Files() + "new.txt").constData(), name.constData()),
                 0);
        break;
    case TChange::ReplacedByLink:
        f.Write("elsewhere.txt", "elsewhere\r\n");
        QCOMPARE(::unlink(name.constData()), 0);
        QCOMPARE(::symlink("elsewhere.txt", name.constData()), 0);
        break;
    case TChange::Deleted:
        QCOMPARE(::unlink(name.constData()), 0);
        break;
    }
}

// The window becomes active again, as when the user comes back to it.
void Activate(TFMain& window) {
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
}

TFProgr* ProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<TFProgr*>(w))
            return progress;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(TChange)

class TestWindowDisk : public QObject {
    Q_OBJECT
private slots:
    void saveAsksFirst_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QByteArray>("written"); // what the file holds afterwards
        QTest::addColumn<QByteArray>("elsewhere");
        QTest::newRow("rewritten, No") << TChange::Rewritten << true << QMessageBox::No
                                       << QByteArray("changed elsewhere\r\n") << QByteArray();
        QTest::newRow("rewritten, Yes")
            << TChange::Rewritten << true << QMessageBox::Yes << kLeft << QByteArray();
        QTest::newRow("replaced, No")
            << TChange::Replaced << true << QMessageBox::No << kLeft << QByteArray();
        // Written through the link, as every save is.
        QTest::newRow("replaced by a link, No")
            << TChange::ReplacedByLink << true << QMessageBox::No << QByteArray("elsewhere\r\n")
            << QByteArray("elsewhere\r\n");
        QTest::newRow("replaced by a link, Yes")
            << TChange::ReplacedByLink << true << QMessageBox::Yes << kLeft << kLeft;
        // Nothing on disk to lose: written anew without a question.
        QTest::newRow("deleted") << TChange::Deleted << false << QMessageBox::NoButton << kLeft
                                 << QByteArray();
    }

    void saveAsksFirst() {
        QFETCH(TChange, change);
        QFETCH(bool, asked);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, elsewhere);
        TWindowFixture f;
        const QString left = f.Write("l.txt", kLeft);
        f.LoadBoth(left, f.Write("r.txt", kRight));
        // Unchanged, Save asks nothing.
        f.Window().nSave1Click();
        QVERIFY(f.Dialogs().Asked.isEmpty());

        Change(f, left, change);
        f.Dialogs().Answers = {answer};
        f.Window().nSave1Click();
        QCOMPARE(f.Dialogs().Asked.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(f.Dialogs().Asked[0].Text,
                     "The file \"" + left +
                         "\" has changed on disk since it was read or saved. Write over it?");
            QCOMPARE(f.Dialogs().Asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(TWindowFixture::Read(left), written);
        if (!elsewhere.isEmpty())
            QCOMPARE(TWindowFixture::Read(f.Files() + "elsewhere.txt"), elsewhere);
        if (change == TChange::ReplacedByLink)
            QVERIFY(QFileInfo(left).isSymLink());

        // Once written, what is on disk is what was saved: no more question.
        f.Dialogs().Asked.clear();
        if (answer != QMessageBox::No) {
            f.Window().nSave1Click();
            QVERIFY(f.Dialogs().Asked.isEmpty());
        }
        Activate(f.Window());
        QVERIFY(f.Dialogs().Asked.size() <= 1); // the rewritten file, kept with No
    }

    // Save Text of the pane's popup is Save of its side, question and all.
    void saveTextAsksToo() {
        TWindowFixture f;
        const QString left = f.Write("l.txt", kLeft);
        f.LoadBoth(left, f.Write("r.txt", kRight));
        f.Compare();
        f.Focus(f.Window().Pane(2));
        f.Window().Pane(2)->setCursorPosition(1, 0);
        f.Window().tbbSinRClick();
        QAction* saveText = f.Window().Commands().Item("mtSave");
        QVERIFY(saveText->isEnabled());
        Change(f, left, TChange::Rewritten);
        f.Dialogs().Answers = {QMessageBox::No};
        saveText->trigger();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(TWindowFixture::Read(left), QByteArray("changed elsewhere\r\n"));
        f.Dialogs().Answers = {QMessageBox::Yes};
        saveText->trigger();
        QCOMPARE(TWindowFixture::Read(left), QByteArray("a\r\nx\r\nc\r\n"));
    }

    void activationAsksOnce_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("Yes") << QMessageBox::Yes;
        QTest::newRow("No") << QMessageBox::No;
    }

    void activationAsksOnce() {
        QFETCH(QMessageBox::StandardButton, answer);
        TWindowFixture f;
        const QString left = f.Write("l.txt", Numbered(200));
        f.LoadBoth(left, f.Write("r.txt", Numbered(200, "three")));
        f.Compare();
        TTextPane* pane = f.Window().Pane(2);
        pane->SetTopLine(50);
        f.Window().nNextdiffClick(); // the panes follow each other from here
        f.Window().Pane(1)->SetTopLine(50);
        pane->SetTopLine(50);
        Activate(f.Window());
        QVERIFY(f.Dialogs().Asked.isEmpty());

        f.Write("l.txt", Numbered(201));
        f.Dialogs().Answers = {answer};
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text,
                 "The file \"" + left + "\" has changed on disk. Reload it?");
        QCOMPARE(f.Dialogs().Asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
        const bool yes = answer == QMessageBox::Yes;
        QCOMPARE(f.Window().Side(TSide::Left).Lines.Count(), yes ? 201 : 200);
        // Compared again, where the panes stood.
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.Window().Pane(1)->TopLine(), 50);
        QCOMPARE(pane->TopLine(), 50);
        QCOMPARE(f.PaneMarks(1).count(0), yes ? 2 : 1); // the new last line too
        QCOMPARE(f.PaneMarks(2).count(0), 1);

        // Not asked again about the file as it is now...
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        // ...but about a further change.
        f.Write("l.txt", Numbered(202));
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 2);
    }

    // Both sides changed: each asked about, compared once with both new.
    void bothSidesChanged() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", kLeft), f.Write("r.txt", kRight));
        f.Compare();
        f.Write("l.txt", "a\r\nb\r\n");
        f.Write("r.txt", "a\r\nb\r\nz\r\n");
        f.Dialogs().Answers = {QMessageBox::Yes, QMessageBox::Yes};
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 2);
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b"}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, -1, 0}));
    }

    // A file that is gone has nothing to reload; one that cannot be read any
    // more is reported when Yes tries, and the side keeps its text.
    void goneOrUnreadable() {
        TWindowFixture f;
        const QString left = f.Write("l.txt", kLeft);
        const QString right = f.Write("r.txt", kRight);
        f.LoadBoth(left, right);
        Change(f, left, TChange::Deleted);
        Activate(f.Window());
        QVERIFY(f.Dialogs().Asked.isEmpty());

        QVERIFY(QFile::remove(right));
        QVERIFY(QDir().mkpath(right)); // a folder at the name now
        f.Dialogs().Answers = {QMessageBox::Yes};
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 2);
        QCOMPARE(f.Dialogs().Asked[1].Text, "Cannot open file " + right);
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c"}));
    }

    // Stopped while the file is read: nothing changes, not even a shown
    // comparison.
    void stopWhileReading() {
        TWindowFixture f;
        const QString left = f.Write("l.txt", kLeft);
        const QString right = f.Write("r.txt", kRight);
        f.LoadBoth(left, right);
        f.Compare();
        f.Window().SetLoadProgressDelay(0);
        QString caption;
        // Runs among the events the load lets through once its window shows.
        QTimer::singleShot(0, [&caption] {
            TFProgr* progress = ProgressWindow();
            QVERIFY(progress);
            caption = progress->windowTitle();
            progress->btCancel->click();
        });
        f.Window().SetFileName(TSide::Right, QFile::encodeName(f.Write("new.txt", "new\r\n")));
        f.Window().LoadSide(2);
        QCOMPARE(caption, QString("Process: Reading File"));
        QVERIFY(!ProgressWindow());
        QVERIFY(f.Window().isEnabled());
        QCOMPARE(f.Window().FileName(TSide::Right), QFile::encodeName(right));
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c"}));
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, -1}));
        QCOMPARE(f.Window().StatusBar()->PanelText(3), right);
        QVERIFY(f.Dialogs().Asked.isEmpty());
        // The side still watches its own file.
        f.Write("r.txt", "a\r\n");
        f.Dialogs().Answers = {QMessageBox::No};
        Activate(f.Window());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QVERIFY(f.Dialogs().Asked[0].Text.contains("r.txt"));
    }

    // Stopped while the pane takes the text in: the side's lines, file and
    // text come back; only the comparison is taken down.
    void stopWhileFilling() {
        TWindowFixture f;
        const QString left = f.Write("l.c", kLeft);
        const QString right = f.Write("r.txt", Numbered(100));
        f.LoadBoth(left, right);
        f.Compare();
        f.Window().Pane(2)->SetTopLine(20);
        f.Window().SetLoadProgressDelay(0);
        f.Window().SetPhaseHook([](TFMain::TPhase phase) {
            if (phase == TFMain::TPhase::Fill && ProgressWindow())
                ProgressWindow()->btCancelClick();
        });
        f.Window().SetFileName(TSide::Right,
                               QFile::encodeName(f.Write("new.pas", Numbered(300, "new"))));
        f.Window().LoadSide(2);
        f.Window().SetPhaseHook({});
        QVERIFY(!ProgressWindow());
        QCOMPARE(f.Window().FileName(TSide::Right), QFile::encodeName(right));
        QCOMPARE(f.Window().Side(TSide::Right).Lines.Count(), 100);
        QCOMPARE(f.PaneLines(2).size(), 100);
        QCOMPARE(f.PaneLines(2)[2], QString("3"));
        QCOMPARE(f.Window().Pane(2)->TopLine(), 20);
        QCOMPARE(f.Window().StatusBar()->PanelText(3), right);
        QVERIFY(!f.Window().State().FCompared);
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c"}));
        // The type of the file last loaded is kept, not the stopped one's.
        QCOMPARE(f.Window().Commands().TypeFileCombo()->currentText(), QString("Text"));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        // Loaded for good, it is what was asked for.
        f.Window().SetLoadProgressDelay(60000);
        f.Window().LoadSide(2);
        QCOMPARE(f.Window().Side(TSide::Right).Lines.Count(), 100);
        f.Window().SetFileName(TSide::Right, QFile::encodeName(f.Files() + "new.pas"));
        f.Window().LoadSide(2);
        QCOMPARE(f.Window().Side(TSide::Right).Lines.Count(), 300);
    }
};

QTEST_MAIN(TestWindowDisk)
#include "test_window_disk.moc"
