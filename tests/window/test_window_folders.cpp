// Compare Folders with its options in the real main window: the commands,
// marking again when an option changes, the progress window's Stop, the
// settings and the language file.
#include "Commands.h"
#include "FProgr.h"
#include "FileListGrid.h"
#include "IniFile.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

void SetTime(const QString& path, qint64 seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

void Put(const QString& path, const QByteArray& bytes, qint64 seconds) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    SetTime(path, seconds);
}

// Left A/ and right B/: a file of equal bytes but other times, one that
// differs, one on the left only, and subfolders whose files differ in their
// times only.
struct TFolders {
    TWindowFixture& F;
    QString A, B;
    explicit TFolders(TWindowFixture& f) : F(f), A(f.Files() + "A/"), B(f.Files() + "B/") {
        Put(A + "same.txt", "same", 1000);
        Put(B + "same.txt", "same", 2000);
        Put(A + "diff.txt", "abc", 1000);
        Put(B + "diff.txt", "abd", 2000);
        Put(A + "only.txt", "o", 1000);
        Put(A + "sub/in.txt", "in", 1000);
        Put(B + "sub/in.txt", "in", 2000);
        SetTime(A + "sub", 3000);
        SetTime(B + "sub", 4000);
        Left().SetDirectory(A);
        Right().SetDirectory(B);
    }
    TFileListModel& Left() { return F.Window().Panel(1)->Model(); }
    TFileListModel& Right() { return F.Window().Panel(2)->Model(); }
};

bool Checked(TFMain& w, const char* item) {
    return w.Commands().Item(item)->isChecked();
}

// As the user chooses it from the menu.
void Choose(TFMain& w, const char* item) {
    w.Commands().Item(item)->trigger();
}

} // namespace

class TestWindowFolders : public QObject {
    Q_OBJECT
private slots:
    // Changing an option while the marks of a comparison are shown marks
    // again by the new rules; off again, the marks are those of the
    // listings. Once a folder is read again there are no marks to redo.
    void optionsMarkAgain() {
        TWindowFixture f;
        TFolders d(f);
        TFMain& w = f.Window();
        QVERIFY(!Checked(w, "nCmpFoldContents"));
        QVERIFY(!Checked(w, "nCmpFoldSubfolders"));
        // Off, it is the comparison of the listings it always was: no
        // progress window, no events let run on the way.
        bool eventsRan = false;
        QTimer::singleShot(0, [&] { eventsRan = true; });
        w.nCmpFoldClick();
        QVERIFY(!eventsRan);
        QTRY_VERIFY(eventsRan);
        const QStringList plainLeft = {"diff.txt", "only.txt", "same.txt", "sub"};
        const QStringList plainRight = {"diff.txt", "same.txt", "sub"};
        QCOMPARE(MarkedNames(d.Left()), plainLeft);
        QCOMPARE(MarkedNames(d.Right()), plainRight);

        // Reading a few small files is over before the progress window
        // would show: no window, no events run.
        QTimer::singleShot(0, [&] { eventsRan = false; });
        Choose(w, "nCmpFoldContents");
        QVERIFY(eventsRan);
        QTRY_VERIFY(!eventsRan);
        QVERIFY(Checked(w, "nCmpFoldContents"));
        QVERIFY(w.FolderOptions().Contents);
        QCOMPARE(MarkedNames(d.Left()), QStringList({"diff.txt", "only.txt", "sub"}));
        QCOMPARE(MarkedNames(d.Right()), QStringList({"diff.txt", "sub"}));
        d.Left().SelectItemByName("only.txt");
        QCOMPARE(w.Panel(1)->HintAt(w.Panel(1)->CellRect(1, d.Left().Row()).center()),
                 QString("Only in this folder"));
        d.Left().SelectItemByName("diff.txt");
        QCOMPARE(w.Panel(1)->HintAt(w.Panel(1)->CellRect(1, d.Left().Row()).center()),
                 QString("Different in the other folder"));

        Choose(w, "nCmpFoldSubfolders");
        QVERIFY(Checked(w, "nCmpFoldSubfolders"));
        QCOMPARE(MarkedNames(d.Left()), QStringList({"diff.txt", "only.txt"}));
        QCOMPARE(MarkedNames(d.Right()), QStringList{"diff.txt"});

        Choose(w, "nCmpFoldContents");
        Choose(w, "nCmpFoldSubfolders");
        QCOMPARE(MarkedNames(d.Left()), plainLeft);
        QCOMPARE(MarkedNames(d.Right()), plainRight);
        for (const TFileItem& item : d.Left().Items())
            QCOMPARE(item.Reason, TMarkReason::mrNone);

        w.nRefrClick();
        Choose(w, "nCmpFoldContents");
        QVERIFY(MarkedNames(d.Left()).isEmpty());
        QVERIFY(MarkedNames(d.Right()).isEmpty());
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }

    // Stop in the progress window (shown at once here) ends the comparison
    // with the marks as they were before it, each list in its order, the
    // focus back.
    void stopKeepsTheMarks() {
        TWindowFixture f;
        TFolders d(f);
        TFMain& w = f.Window();
        w.SetFolderProgressDelay(0);
        Choose(w, "nCmpFoldContents");
        d.Left().SetSortFile(TSortFile::smRevSize);
        d.Left().SelectItemByName("same.txt");
        d.Left().SetMarked(d.Left().CurrentIndex(), true);
        const QStringList before = MarkedNames(d.Left());
        QStringList order;
        for (const TFileItem& item : d.Left().Items())
            order << QString::fromUtf8(item.Name);
        f.Focus(w.Panel(1));

        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TFProgr*>(top)) {
                    sawDialog = progress->isVisible() && !w.isEnabled() &&
                                progress->windowTitle() == "Process: Comparison of Folders";
                    QTest::mouseClick(progress->btCancel, Qt::LeftButton);
                }
        });
        w.nCmpFoldClick();
        QVERIFY(sawDialog);
        QVERIFY(w.isEnabled());
        QVERIFY(!w.Comparing());
        QCOMPARE(MarkedNames(d.Left()), before);
        QVERIFY(MarkedNames(d.Right()).isEmpty());
        QStringList after;
        for (const TFileItem& item : d.Left().Items())
            after << QString::fromUtf8(item.Name);
        QCOMPARE(after, order);
        QCOMPARE(d.Left().CurrentItem()->Name, QByteArray("same.txt"));
        QTRY_VERIFY(w.Panel(1)->HasFocus());

        // A Stop leaves no marks to redo; a finished run does.
        Choose(w, "nCmpFoldSubfolders");
        QCOMPARE(MarkedNames(d.Left()), before);
        w.nCmpFoldClick();
        QCOMPARE(MarkedNames(d.Left()), QStringList({"diff.txt", "only.txt"}));
    }

    // Off at first start and then not written at all; on, they come back
    // after a restart, and off again they stay off.
    void optionsAreRemembered() {
        TWindowFixture f;
        QVERIFY(f.Window().close());
        const QString ini = f.ProgramDir() + "teskar.ini";
        QVERIFY(!TIniFile(ini).SectionExists("FolderCompare"));

        f.Restart();
        Choose(f.Window(), "nCmpFoldContents");
        Choose(f.Window(), "nCmpFoldSubfolders");
        QVERIFY(f.Window().close());
        QCOMPARE(TIniFile(ini).ReadString("FolderCompare", "CompareContents", ""), "1");
        QCOMPARE(TIniFile(ini).ReadString("FolderCompare", "IncludeSubfolders", ""), "1");
        f.Restart();
        QVERIFY(Checked(f.Window(), "nCmpFoldContents"));
        QVERIFY(Checked(f.Window(), "nCmpFoldSubfolders"));
        QVERIFY(f.Window().FolderOptions().Contents && f.Window().FolderOptions().Subfolders);

        Choose(f.Window(), "nCmpFoldContents");
        QVERIFY(f.Window().close());
        f.Restart();
        QVERIFY(!Checked(f.Window(), "nCmpFoldContents"));
        QVERIFY(Checked(f.Window(), "nCmpFoldSubfolders"));
    }

    // The options' captions and the tooltips come from the language file's
    // section of their own; a file without it leaves them as they are.
    void languageFileTranslates() {
        TWindowFixture f;
        QDir().mkpath(f.ProgramDir() + "language");
        QFile file(f.ProgramDir() + "language/de.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Teskar Language File]\nLanguage=Deutsch\n"
                   "[FolderCompare]\n0001=Dateiinhalte vergleichen\n0004=Nur hier\n");
        file.close();
        f.Restart();
        TFMain& w = f.Window();
        w.ChangeLanguage(w.Commands().Menu("nLang")->actions().value(0));
        QCOMPARE(w.Commands().Caption(w.Commands().Item("nCmpFoldContents")),
                 QString("Dateiinhalte vergleichen"));
        QCOMPARE(w.Commands().Caption(w.Commands().Item("nCmpFoldSubfolders")),
                 QString("Include Subfolders"));
        TFolders d(f);
        Choose(w, "nCmpFoldContents");
        w.nCmpFoldClick();
        d.Left().SelectItemByName("only.txt");
        QCOMPARE(w.Panel(1)->HintAt(w.Panel(1)->CellRect(1, d.Left().Row()).center()),
                 QString("Nur hier"));
        QCOMPARE(w.Messages().Text(TMsg::MsgDiffersThere),
                 QString("Different in the other folder"));
    }
};

QTEST_MAIN(TestWindowFolders)
#include "test_window_folders.moc"
