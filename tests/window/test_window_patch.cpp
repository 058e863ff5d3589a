// Save Differences As in the real main window: the diff it writes is applied
// with GNU patch to the left file and must give the right file.
#include "Commands.h"
#include "PatchOracle.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <string>

using namespace std::string_literals;

namespace {

// The length comes from the string, so NUL bytes inside the text survive; a QByteArray made from a
// bare literal ends at the first one. "e\0tail" with the s suffix stays six bytes long.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

QAction* SaveDiff(TFMain& w) {
    return w.Commands().Item("nSaveDiff");
}

// Lets the window write the diff to `target` through the command.
QByteArray SavedDiff(TWindowFixture& f, const QString& target) {
    // The answer has to be queued before the trigger, since the dialog is asked for while the
    // command runs. If nothing could be written, the result is empty.
    f.Dialogs().SaveAnswers << target;
    SaveDiff(f.Window())->trigger();
    return TWindowFixture::Read(target);
}

} // namespace

// Each test builds its own window through TWindowFixture. Dialogs take their answers from lists
// filled before the action that opens them, and a save dialog that finds no answer counts as
// cancelled.
class TestWindowPatch : public QObject {
    Q_OBJECT

private slots:
    void enabledWhileAComparisonIsShown() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QVERIFY(!SaveDiff(w)->isEnabled());
        const QString left = f.Write("l.txt", "a\nb\n");
        f.LoadBoth(left, f.Write("r.txt", "a\nc\n"));
        // Two loaded files are not enough; the command waits for a comparison.
        QVERIFY(!SaveDiff(w)->isEnabled());
        f.Compare();
        QVERIFY(SaveDiff(w)->isEnabled());
        // Loading a side takes the comparison down.
        f.Dialogs().OpenAnswers << left;
        w.tbbOpenLeftClick();
        QVERIFY(!SaveDiff(w)->isEnabled());
    }

    void savedDiffPatchesLeftIntoRight_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::newRow("CR LF against LF, no final break")
            << QByteArray("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\n")
            << QByteArray("one\r\ntwo\nTHREE\r\nfour\r\nfive\r\nsix\r\nseven");
        // GNU patch ends lines at LF only, so "a\rb\rc" is one line to it and changing b to B
        // replaces the whole run. The right side ends in a lone CR, which leaves it without a
        // final LF.
        QTest::newRow("lone CRs and NUL tails")
            << Bytes("a\rb\rc\nd\ne\0tail\n"s) << Bytes("a\rB\rc\nd\nE\0other\r"s);
    }

    void savedDiffPatchesLeftIntoRight() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        TWindowFixture f;
        const QString leftPath = f.Write("left.txt", left);
        const QString rightPath = f.Write("right.txt", right);
        f.LoadBoth(leftPath, rightPath);
        f.Compare();
        const QByteArray diff = SavedDiff(f, f.Files() + "out.diff");
        QCOMPARE(f.Dialogs().SavePresets, QStringList({leftPath + ".diff"}));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QVERIFY(diff.startsWith(("--- " + leftPath + "\t").toUtf8()));
        QVERIFY(diff.contains(("\n+++ " + rightPath + "\t").toUtf8()));
        // Skipping this late keeps the checks above running where patch is not installed.
        if (PatchProgram().isEmpty())
            QSKIP("GNU patch is not installed (scripts/setup.sh installs it)");
        const TPatchOutcome outcome = ApplyPatch(left, diff);
        QVERIFY2(outcome.Clean, outcome.Messages.constData());
        QCOMPARE(outcome.Patched, right);
    }

    // A side changed by Synchronize is described as Save then writes it.
    void synchronisedSideAsSaveWritesIt() {
        if (PatchProgram().isEmpty())
            QSKIP("GNU patch is not installed (scripts/setup.sh installs it)");
        TWindowFixture f;
        TFMain& w = f.Window();
        const QByteArray left = "a\nb\nc\nd\n";
        const QString rightPath = f.Write("r.txt", "a\r\nx\r\nc\r\ny\r\n");
        f.LoadBoth(f.Write("l.txt", left), rightPath);
        f.Compare();
        f.Focus(w.Pane(1));
        // Rows count from 0, so the caret picks the pair b against x. Only that difference is
        // copied to the right; d against y stays.
        w.Pane(1)->setCursorPosition(1, 0);
        w.tbbSinLClick();
        // Taken before the save, so the diff has to foresee the bytes Save will write: b comes
        // from an LF file but ends in CR LF on the right.
        const QByteArray diff = SavedDiff(f, f.Files() + "sync.diff");
        w.nSave2Click();
        const TPatchOutcome outcome = ApplyPatch(left, diff);
        QVERIFY2(outcome.Clean, outcome.Messages.constData());
        QCOMPARE(outcome.Patched, TWindowFixture::Read(rightPath));
        QCOMPARE(outcome.Patched, QByteArray("a\r\nb\r\nc\r\ny\r\n"));
    }

    void choosingTheFile() {
        TWindowFixture f;
        TFMain& w = f.Window();
        f.LoadBoth(f.Write("l.txt", "a\n"), f.Write("r.txt", "b\n"));
        f.Compare();

        // Cancelled: nothing is written.
        SaveDiff(w)->trigger();
        // The dialog did open, so the missing file is due to the cancel.
        QCOMPARE(f.Dialogs().SavePresets.size(), 1);
        QVERIFY(!QFile::exists(f.Files() + "l.txt.diff"));

        // A file that is there is replaced only when the user says so.
        const QString taken = f.Write("taken.diff", "old");
        f.Dialogs().Answers << QMessageBox::No;
        f.Dialogs().SaveAnswers << taken;
        SaveDiff(w)->trigger();
        QCOMPARE(TWindowFixture::Read(taken), QByteArray("old"));
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text,
                 "The file \"" + taken + "\" already exists. Replace it?");
        f.Dialogs().Answers << QMessageBox::Yes;
        QVERIFY(SavedDiff(f, taken).startsWith("--- "));

        // A file that cannot be written is reported, and nothing else happens.
        const QString nowhere = f.Files() + "missing/out.diff";
        // Drops the replace questions, so the count of one below is the write error alone.
        f.Dialogs().Asked.clear();
        QCOMPARE(SavedDiff(f, nowhere), QByteArray());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Cannot create file " + nowhere);
        QVERIFY(SaveDiff(w)->isEnabled());
    }
};

QTEST_MAIN(TestWindowPatch)
#include "test_window_patch.moc"
