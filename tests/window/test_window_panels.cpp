// The two file panels in the real main window: opening files into the sides,
// the browse commands and their enabling, deleting, comparing folders.
#include "Commands.h"
#include "Drives.h"
#include "FileFaults.h"
#include "FileListGrid.h"
#include "Paths.h"
#include "Settings.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStorageInfo>
#include <QTest>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the entry at `path` one whole second as both access and modification time, so two entries
// set to the same number look equally old to the folder comparison. It works on folders as well as
// files. Writing into a folder changes that folder's time, so call this after its contents are in
// place.
void SetTime(const QString& path, qint64 seconds) {
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace

// Drives the real main window by key presses and direct calls of its handlers, then checks panels,
// panes, disk and the log of questions. Each test builds its own TWindowFixture, with 1 for the
// left side and 2 for the right. Dialogs are scripted: a question is answered from `Answers` while
// the handler is still running, so the answers must be queued before the key or click, and `Asked`
// keeps growing until it is cleared. Commands that act on a list need the focus there first.
class TestWindowPanels : public QObject {
    Q_OBJECT
private slots:
    void enterOpensIntoTheSide() {
        TWindowFixture f;
        f.Write("a.txt", "one\ntwo\n");
        TFileListGrid* right = f.Window().Panel(2);
        // The directory comes first because the name is looked up in the listing it reads. The key
        // then acts on the selected entry of the grid that receives it, which is why the text
        // lands on the right side.
        right->Model().SetDirectory(f.Files());
        right->Model().SelectItemByName("a.txt");
        f.Focus(right);
        QTest::keyClick(right, Qt::Key_Return);
        QCOMPARE(f.Window().FileName(TSide::Right), f.Files() + "a.txt");
        // "one\ntwo\n" counts as two lines: the closing newline ends the second line and does not
        // start an empty third.
        QCOMPARE(f.Window().State().FRightLines.Count(), 2);
        QCOMPARE(f.PaneLines(2), QStringList({"one", "two"}));
    }

    void enterLoadsTheListedBytes_data() { TWindowFixture::AddByteNameRows(); }

    // The two names come as raw bytes from the rows of AddByteNameRows. The three files hold
    // different text, so the pane tells which one was really opened: "mine" for the listed file,
    // "other" for its look-alike, "inner" for the one in the folder. A path rebuilt from a lossy
    // display name would not give the expected text.
    void enterLoadsTheListedBytes() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, lookAlike);
        TWindowFixture f;
        // The name as a folder holding a file of that name, and as a file
        // beside its look-alike.
        const QByteArray folder = QFile::encodeName(f.Files());
        QVERIFY(::mkdir((folder + name + ".d").constData(), 0755) == 0);
        TWindowFixture::WriteBytes(folder + name + ".d/" + name, "inner\n");
        TWindowFixture::WriteBytes(folder + name, "mine\n");
        TWindowFixture::WriteBytes(folder + lookAlike, "other\n");
        TFileListGrid* left = f.PickInPanel(1, folder, name, Qt::Key_Return);
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QCOMPARE(f.PaneLines(1), QStringList{"mine"});
        QCOMPARE(f.Window().StatusBar()->PanelText(1), DisplayFileName(folder + name));

        // Enter on a folder goes into it instead of loading anything. The same name then has to
        // survive twice in one path, as part of the folder and as the file, before "inner" can
        // appear.
        left->Model().SelectItemByName(name + ".d");
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(left->Model().Count(), 2); // ".." and the file
        left->Model().SelectItemByName(name);
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(f.PaneLines(1), QStringList{"inner"});
    }

    // Covers both directions between panel and dialog: the dialog opens in the folder the panel
    // shows, here "/", and after a file is chosen the panel moves to that file's folder.
    void openDialogStartsInThePanelFolder() {
        TWindowFixture f;
        const QString path = f.Write("b.txt", "b\n");
        f.Window().Panel(1)->Model().SetDirectory(QStringLiteral("/"));
        f.Dialogs().OpenAnswers << path;
        f.Window().tbbOpenLeftClick();
        QCOMPARE(f.Dialogs().OpenFolders, QStringList{"/"});
        QCOMPARE(f.Window().PanelDirectory(1), f.Files());
        QCOMPARE(f.Window().FileName(TSide::Left), path);
    }

    // The focus alternates between lists and panes, so both switching on and switching off are
    // seen on each side. Menu items and toolbar buttons are both sampled, since a command can
    // appear as either.
    void browseCommandsFollowTheFocus() {
        TWindowFixture f;
        TCommands& c = f.Window().Commands();
        f.Focus(f.Window().Panel(1));
        QVERIFY(c.Item("nRefr")->isEnabled());
        QVERIFY(c.Button("tbbCmpFold")->isEnabled());
        f.Focus(f.Window().Pane(1));
        QVERIFY(!c.Item("nRefr")->isEnabled());
        QVERIFY(!c.Button("tbbSort")->isEnabled());
        f.Focus(f.Window().Panel(2));
        QVERIFY(c.Item("nUpLevel")->isEnabled());
        f.Focus(f.Window().Pane(2));
        QVERIFY(!c.Item("nUpLevel")->isEnabled());
    }

    // The comparison disables the whole window for a while; that is no change
    // of focus, so the browse and find commands come out of it as they went
    // in (the sort submenu too, which a window enabled again would turn on).
    void commandsKeepTheirStateThroughAComparison_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("focused");
        QTest::newRow("left pane first") << QString() << "Memo1";
        // The one row with two focus moves: the right pane is visited before the left, so a state
        // restored from the earlier focus and not from the present one could show up here.
        QTest::newRow("left pane after the right") << "Memo2"
                                                   << "Memo1";
        QTest::newRow("right pane") << QString() << "Memo2";
        QTest::newRow("left list") << QString() << "dgFiles1";
    }

    void commandsKeepTheirStateThroughAComparison() {
        QFETCH(QString, earlier);
        QFETCH(QString, focused);
        TWindowFixture f;
        TCommands& c = f.Window().Commands();
        // Both files are loaded before the focus is placed, so nothing that loading does to the
        // focus can disturb the state the test starts from.
        f.LoadBoth(f.Write("l.txt", "a\nb\n"), f.Write("r.txt", "a\nc\n"));
        if (!earlier.isEmpty())
            f.Focus(f.Window().findChild<QWidget*>(earlier));
        f.Focus(f.Window().findChild<QWidget*>(focused));
        const QStringList names = {"nSort",    "tbbSort",  "nRefr", "nUpLevel",
                                   "nDelFile", "nCmpFold", "nFind", "tbbFind"};
        // Collects the names of the enabled commands in the fixed order of `names`. Two calls can
        // therefore be compared as lists, and a mismatch shows which command changed.
        const auto states = [&] {
            QStringList on;
            for (const QString& name : names) {
                // A name may belong to a menu item or to a toolbar button. The item is looked up
                // first, and the button is taken when there is no such item.
                QAction* item = c.Item(name) ? c.Item(name) : c.Button(name);
                if (item->isEnabled())
                    on << name;
            }
            return on;
        };
        const QStringList before = states();
        f.Compare();
        // Lets pending events arrive before the states are read again; a change of enabling that
        // is still queued would otherwise go unnoticed.
        QApplication::processEvents();
        // Makes sure a comparison really ran. Had it not, the states would match without anything
        // having been tested.
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(states(), before);
    }

    // Choosing the sort item that is already in force reverses it: the first click on srtName
    // gives smName, the second smRevName. The items with "ms" names go through the same handler,
    // as msNone shows at the end.
    void sortItemsToggleTheMode() {
        TWindowFixture f;
        f.Write("b.c", "");
        f.Write("a.h", "");
        TFileListGrid* left = f.Window().Panel(1);
        left->Model().SetDirectory(f.Files());
        f.Focus(left);
        QAction* name = f.Window().Commands().Item("srtName");
        f.Window().srtNoneClick(name);
        QCOMPARE(left->Model().SortFile(), TSortFile::smName);
        f.Window().srtNoneClick(name);
        QCOMPARE(left->Model().SortFile(), TSortFile::smRevName);
        // The check marks are brought up to date when a menu is about to open, so the handler has
        // to run before they are read. Name is checked although the mode is smRevName, because
        // both directions share one item.
        f.Window().pmSortPopup();
        QVERIFY(name->isChecked());
        f.Window().nSortClick();
        QVERIFY(f.Window().Commands().Item("msName")->isChecked());
        f.Window().srtNoneClick(f.Window().Commands().Item("msNone"));
        QCOMPARE(left->Model().SortFile(), TSortFile::smNone);
    }

    // With marks set, Delete works on the marked entries and asks once for all of them. A marked
    // folder is counted in the question but is neither deleted nor complained about, and it keeps
    // its mark.
    void deleteMarkedFiles() {
        TWindowFixture f;
        for (const char* name : {"one.txt", "two.txt", "three.txt", "keep.txt"})
            f.Write(name, "x");
        QDir(f.Files()).mkdir("sub");
        TFileListGrid* left = f.Window().Panel(1);
        TFileListModel& model = left->Model();
        model.SetDirectory(f.Files());
        // Marks everything except keep.txt and the parent entry. That leaves three files and the
        // folder "sub", which is where the 4 in the question comes from.
        for (int i = 0; i < model.Count(); ++i)
            if (model.Items()[size_t(i)].Name != "keep.txt" &&
                model.Items()[size_t(i)].Name != "..")
                model.SetMarked(i, true);
        f.Focus(left);
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        QVERIFY(!data.isEmpty()); // never the user's own trash
        // The trash is emptied first because its contents are compared with an exact list below;
        // anything left by an earlier run would make that fail.
        QDir(data + "/Trash").removeRecursively();
        f.Dialogs().Answers << QMessageBox::Yes;
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, QString("Delete 4 files?"));
        QCOMPARE(f.Dialogs().Asked[0].Caption, QString("Question"));
        QVERIFY(!QFile::exists(f.Files() + "one.txt"));
        QVERIFY(!QFile::exists(f.Files() + "three.txt"));
        // The trash of this test's own data folder takes them when it can
        // (the fixture and the trash on one file system).
        if (QStorageInfo(data).device() == QStorageInfo(f.Files()).device()) {
            const QStringList trashed = QDir(data + "/Trash/files").entryList(QDir::Files);
            QCOMPARE(trashed, QStringList({"one.txt", "three.txt", "two.txt"}));
        }
        QVERIFY(QFile::exists(f.Files() + "keep.txt"));
        QVERIFY(QDir(f.Files() + "sub").exists());
        QCOMPARE(MarkedNames(model), QStringList{"sub"});
    }

    // With nothing marked, Delete takes the current entry and names it in the question. The cases
    // run in order on one listing: a folder refused by the user, a folder refused by the program,
    // the parent entry, then a file with No and with Yes.
    void deleteOneEntry() {
        TWindowFixture f;
        f.Write("gone.txt", "x");
        QDir(f.Files()).mkdir("sub");
        TFileListGrid* right = f.Window().Panel(2);
        TFileListModel& model = right->Model();
        model.SetDirectory(f.Files());
        f.Focus(right);

        model.SelectItemByName("sub");
        f.Dialogs().Answers << QMessageBox::No;
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1); // No: nothing more is said
        // Starts the log afresh, so that indexes 0 and 1 below are the question and the notice of
        // the second attempt.
        f.Dialogs().Asked.clear();
        f.Dialogs().Answers << QMessageBox::Yes;
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 2);
        QCOMPARE(f.Dialogs().Asked[0].Text, QString("Delete file \"sub\"?"));
        QCOMPARE(f.Dialogs().Asked[1].Text,
                 QString("Sorry, program is not able to delete folders"));
        QCOMPARE(f.Dialogs().Asked[1].Caption, QString("Information"));
        QVERIFY(QDir(f.Files() + "sub").exists());

        // The parent entry is passed over without a question, so no answer is queued and the log
        // stays at two.
        model.SelectItemByName("..");
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 2);

        model.SelectItemByName("gone.txt");
        // F8 in the list is the window's Coding, not the list's delete key.
        QTest::keyClick(right, Qt::Key_F8);
        QCOMPARE(f.Dialogs().Asked.size(), 2);
        QCOMPARE(f.Window().CharSet(), quint8(1));
        f.Dialogs().Answers << QMessageBox::No;
        f.Window().nDelFileClick();
        QVERIFY(QFile::exists(f.Files() + "gone.txt"));
        f.Dialogs().Answers << QMessageBox::Yes;
        f.Window().nDelFileClick();
        QVERIFY(!QFile::exists(f.Files() + "gone.txt"));
        QCOMPARE(model.Count(), 2); // ".." and sub

        // Delete does nothing unless a list has the focus.
        f.Focus(f.Window().Pane(1));
        // The log is not empty by now, so its size is noted and compared, to show that this call
        // adds no question.
        const int asked = f.Dialogs().Asked.size();
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), asked);
    }

    // The missing separator matters when folder and name are joined: "victim" + "a.txt" would give
    // "victima.txt", the file beside the folder. Enter would then show "beside" and Delete would
    // remove the wrong file, so both keys are tried.
    void storedFolderWithoutSlash() {
        // A hand-edited store names the folder without its "/"; beside it
        // lies a file whose name starts with the folder's name.
        TWindowFixture f;
        QDir(f.Files()).mkdir("victim");
        f.Write("victim/a.txt", "inside\n");
        f.Write("victima.txt", "beside\n");
        // The window is closed before the store is written, so that saving on the way out cannot
        // overwrite the line under test. The user's store is removed as well, leaving the ini file
        // to supply the folder when the window starts again.
        f.Window().close();
        QFile ini(f.ProgramDir() + "teskar.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Compare]\nDirectoryLeft=" + QFile::encodeName(f.Files()) + "victim\n");
        ini.close();
        QFile::remove(UserStorePath());
        f.Restart();

        TFileListGrid* left = f.Window().Panel(1);
        // The directory is completed with its "/" on loading, and the rest of the test relies on
        // that form.
        QCOMPARE(left->Model().Directory(), f.Files() + "victim/");
        left->Model().SelectItemByName("a.txt");
        f.Focus(left);
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(f.Window().FileName(TSide::Left), f.Files() + "victim/a.txt");
        QCOMPARE(f.PaneLines(1), QStringList{"inside"});
        f.Dialogs().Answers << QMessageBox::Yes;
        QTest::keyClick(left, Qt::Key_Delete);
        QVERIFY(!QFile::exists(f.Files() + "victim/a.txt"));
        QVERIFY(QFile::exists(f.Files() + "victima.txt"));
    }

    void deleteTakesTheListedBytes_data() { TWindowFixture::AddByteNameRows(); }

    // The deleting counterpart of enterLoadsTheListedBytes: of two files whose names are easily
    // confused, just the listed one may go. Existence is checked by raw bytes too, since a
    // converted name could point at the wrong file and hide a mistake.
    void deleteTakesTheListedBytes() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, lookAlike);
        TWindowFixture f;
        const QByteArray folder = QFile::encodeName(f.Files());
        TWindowFixture::WriteBytes(folder + name, "mine\n");
        TWindowFixture::WriteBytes(folder + lookAlike, "other\n");
        // Queued before PickInPanel, because the Delete key it sends brings up the question during
        // that call.
        f.Dialogs().Answers << QMessageBox::Yes;
        TFileListGrid* left = f.PickInPanel(1, folder, name, Qt::Key_Delete);
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QVERIFY(!TWindowFixture::ExistsBytes(folder + name));
        QVERIFY(TWindowFixture::ExistsBytes(folder + lookAlike));
        QCOMPARE(left->Model().Count(), 2); // ".." and the look-alike
    }

    // GIO keeps no trash on a tmpfs: before a file is deleted for good a
    // second question is asked, and No keeps the file and its entry.
    void noTrashAsksBeforeDeletingForGood_data() {
        // An empty `marked` stands for deleting the current entry, a.txt. In `answers` the first
        // reply goes to the usual question and the rest to the one about deleting for good. For
        // single deletions `left` speaks of a.txt alone, and the test adds the two untouched
        // files.
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("left");
        const auto yes = QMessageBox::Yes;
        const auto no = QMessageBox::No;
        QTest::newRow("one file, no") << QStringList{} << QList{yes, no} << QStringList{"a.txt"};
        QTest::newRow("one file, yes") << QStringList{} << QList{yes, yes} << QStringList{};
        // Closing the question counts as No: the file stays.
        QTest::newRow("one file, closed")
            << QStringList{} << QList{yes, QMessageBox::Escape} << QStringList{"a.txt"};
        // Three files but two answers: after YesToAll to the first warning, the remaining files
        // are deleted without asking again.
        QTest::newRow("marked, yes to all") << QStringList{"a.txt", "b.txt", "c.txt"}
                                            << QList{yes, QMessageBox::YesToAll} << QStringList{};
        // From the last entry up: c, b, a.
        QTest::newRow("marked, no, yes, no")
            << QStringList{"a.txt", "b.txt", "c.txt"} << QList{yes, no, yes, no}
            << QStringList{"a.txt", "c.txt"};
    }

    void noTrashAsksBeforeDeletingForGood() {
        QFETCH(QStringList, marked);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, left);
        // Declared before the window fixture, as is `shared` below. Locals are destroyed in
        // reverse order, so the window is gone before the folder it lists is taken away.
        const TSmallVolume volume(256);
        std::unique_ptr<QTemporaryDir> shared;
        QString folder = volume.Path() + '/';
        // Where the volume could not be mounted, a temporary folder in /dev/shm, a tmpfs on Linux,
        // takes its place. The test is skipped when that is not writable either.
        if (!volume.Mounted()) {
            if (!QFileInfo("/dev/shm").isWritable())
                QSKIP(qPrintable(volume.Reason() + ", and no writable /dev/shm"));
            shared = std::make_unique<QTemporaryDir>("/dev/shm/panels-test-XXXXXX");
            QVERIFY(shared->isValid());
            folder = shared->path() + '/';
        }
        TWindowFixture f;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(WriteFixture(folder + name, "x"));
        TFileListModel& model = f.Window().Panel(1)->Model();
        model.SetDirectory(QFile::encodeName(folder));
        model.SelectItemByName("a.txt");
        // Sets or clears the mark of every entry. With an empty `marked` nothing is marked, and
        // the deletion falls back on the selected a.txt.
        for (int i = 0; i < model.Count(); ++i)
            model.SetMarked(i, marked.contains(model.Items()[size_t(i)].Name));
        f.Focus(f.Window().Panel(1));
        f.Dialogs().Answers = answers;
        f.Window().nDelFileClick();
        // One question for each answer, no more and no fewer. This is what proves that YesToAll
        // silences the later warnings and that No does not stop the remaining files.
        QCOMPARE(f.Dialogs().Asked.size(), answers.size());
        const TScriptedDialogs::TQuestion second = f.Dialogs().Asked.value(1);
        // The text is cut at its quotation marks: part 0 is the opening, part 1 the path, and part
        // 2 onward the rest. The path is checked only for its folder, because the first file asked
        // about differs: c.txt with marks, a.txt without.
        QCOMPARE(second.Text.section('"', 0, 0), QString("The file "));
        QCOMPARE(second.Text.section('"', 2),
                 QString(" cannot be moved to the trash. Delete it permanently?"));
        QVERIFY(second.Text.contains(folder));
        QCOMPARE(second.Icon, QMessageBox::Warning);
        QCOMPARE(second.Buttons, marked.isEmpty()
                                     ? QMessageBox::Yes | QMessageBox::No
                                     : QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No);
        // A single deletion takes a.txt only.
        QStringList expected = marked.isEmpty() ? left + QStringList{"b.txt", "c.txt"} : left;
        // entryList returns the names sorted, so the expected ones must be too.
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files), expected);
        // The panel is checked against the same list as the disk: an entry may vanish from the
        // listing only if its file is really gone. The parent entry is left out, as entryList with
        // QDir::Files does not report it.
        QStringList listed;
        for (const TFileItem& item : model.Items())
            if (item.Name != "..")
                listed << item.Name;
        listed.sort();
        QCOMPARE(listed, expected);
    }

    // A file that can be neither trashed nor deleted asks Retry or Cancel;
    // Retry once the file is free deletes it. Root may delete from any
    // folder, so for root the file lies on a volume mounted read-only.
    void undeletableFileOffersRetry_data() {
        QTest::addColumn<bool>("freed");
        QTest::newRow("still locked: cancel") << false;
        QTest::newRow("freed: retry deletes") << true;
    }

    // The question sequence depends on the case. Still locked: delete, cannot delete (Retry),
    // cannot delete (Cancel), so three. Freed as an ordinary user: delete, cannot delete (Retry),
    // so two, and the last answer stays unused. Freed as root: the question about deleting for
    // good comes third.
    void undeletableFileOffersRetry() {
        QFETCH(bool, freed);
        const bool root = geteuid() == 0;
        const TSmallVolume volume(64);
        if (root && !volume.Mounted())
            QSKIP(qPrintable(volume.Reason()));
        TWindowFixture f;
        const QString folder = (root ? volume.Path() + '/' : f.Files()) + "locked/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WriteFixture(folder + "stuck.txt", "x"));
        // Removing a file needs write permission on its folder, not on the file. An ordinary user
        // therefore loses that permission and keeps read and execute, so the folder can still be
        // listed. Root is not held back by permissions, hence the remount.
        const auto lock = [&](bool locked) {
            if (root) {
                const unsigned long flags = MS_REMOUNT | (locked ? MS_RDONLY : 0);
                QCOMPARE(mount("tmpfs", QFile::encodeName(volume.Path()).constData(), "tmpfs",
                               flags, "size=64k"),
                         0);
            } else {
                QFile::setPermissions(
                    folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                (locked ? QFileDevice::Permissions() : QFileDevice::WriteOwner));
            }
        };
        // Locked only after stuck.txt has been written, since the lock would stop its creation as
        // well.
        lock(true);
        TFileListModel& model = f.Window().Panel(1)->Model();
        model.SetDirectory(folder);
        model.SelectItemByName("stuck.txt");
        f.Focus(f.Window().Panel(1));
        // Freed, root's tmpfs takes no trash: the file goes for good once
        // that is agreed to.
        f.Dialogs().Answers << QMessageBox::Yes << QMessageBox::Retry
                            << (freed ? QMessageBox::Yes : QMessageBox::Cancel);
        // Runs while a question is being asked, so the lock is lifted before the Retry answer is
        // acted on. Matching the text keeps the file locked through the first, ordinary question;
        // unlocking there would let the first attempt succeed.
        f.Dialogs().OnAsk = [&](const TScriptedDialogs::TQuestion& question) {
            if (freed && question.Text.startsWith("Cannot delete"))
                lock(false);
        };
        f.Window().nDelFileClick();
        // The callback holds references to locals of this test, so it is dropped once the deletion
        // is over. The folder is then unlocked in either case, so that it can be cleaned up.
        f.Dialogs().OnAsk = {};
        lock(false);
        QCOMPARE(f.Dialogs().Asked.size(), freed && !root ? 2 : 3);
        QCOMPARE(f.Dialogs().Asked[1].Text, "Cannot delete the file \"" + folder + "stuck.txt\"");
        QCOMPARE(f.Dialogs().Asked[1].Buttons, QMessageBox::Retry | QMessageBox::Cancel);
        QCOMPARE(f.Dialogs().Asked[1].Icon, QMessageBox::Critical);
        QCOMPARE(QFile::exists(folder + "stuck.txt"), !freed);
        // The parent entry counts: 1 when the file has gone, 2 while it is still listed.
        QCOMPARE(model.Count(), freed ? 1 : 2);
    }

    // Nothing but entries without an equal partner in the other panel gets marked. The files are
    // laid out so that each tests one reason for or against a match, and the later parts reuse the
    // marks left by the first comparison.
    void compareFolders() {
        TWindowFixture f;
        QDir files(f.Files());
        files.mkpath("A/data");
        files.mkpath("B");
        const QString a = f.Files() + "A/";
        const QString b = f.Files() + "B/";
        // The time is set after the file is closed, because writing would replace it with the
        // present one.
        auto write = [&](const QString& path, const QByteArray& bytes, qint64 time) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            SetTime(path, time);
        };
        write(a + "x.txt", "only left", 1000);
        write(a + "y.txt", "same", 1000);
        write(b + "y.txt", "same", 1001);
        write(a + "ReadMe.txt", "r", 2000);
        write(b + "README.TXT", "r", 2000);
        write(b + "data", "a file", 3000);
        // Gives the folder "data" in A the same time as the file "data" in B, so that equal names
        // and times are not enough to make a folder match a file.
        SetTime(a + "data", 3000);
        SetTime(a, 5000);
        SetTime(b, 5000);

        TFileListModel& left = f.Window().Panel(1)->Model();
        TFileListModel& right = f.Window().Panel(2)->Model();
        left.SetDirectory(a);
        right.SetDirectory(b);
        // Sort mode, current entry and order are noted before the comparison, which must leave all
        // three as they were. The current entry is kept by name, which stays valid even if the
        // items are rearranged meanwhile.
        left.SetSortFile(TSortFile::smRevSize);
        left.SetRow(2);
        const QString current = left.CurrentItem()->Name;
        std::vector<QString> order;
        for (const TFileItem& item : left.Items())
            order.push_back(item.Name);

        f.Window().nCmpFoldClick();
        // x.txt has no partner; y.txt differs by one second, 1000 against 1001; "data" is a folder
        // here and a file there. ReadMe.txt and README.TXT agree in size and time, and a
        // difference in case alone does not part them, so neither is marked.
        QCOMPARE(MarkedNames(left), QStringList({"data", "x.txt", "y.txt"}));
        QCOMPARE(MarkedNames(right), QStringList({"data", "y.txt"}));
        QCOMPARE(left.SortFile(), TSortFile::smRevSize);
        QCOMPARE(left.CurrentItem()->Name, current);
        std::vector<QString> after;
        for (const TFileItem& item : left.Items())
            after.push_back(item.Name);
        QCOMPARE(after, order);

        // Delete then takes the marked files of the focused panel; the marked
        // folder stays, marked.
        f.Focus(f.Window().Panel(1));
        f.Dialogs().Answers << QMessageBox::Yes;
        f.Window().nDelFileClick();
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        // The three are "data", x.txt and y.txt: the folder is counted, though only the two files
        // go.
        QCOMPARE(f.Dialogs().Asked[0].Text, QString("Delete 3 files?"));
        QVERIFY(!QFile::exists(a + "x.txt"));
        QVERIFY(!QFile::exists(a + "y.txt"));
        QVERIFY(QFile::exists(b + "y.txt"));
        QCOMPARE(MarkedNames(left), QStringList{"data"});
        QCOMPARE(MarkedNames(right), QStringList({"data", "y.txt"}));

        // The same folder on both sides marks nothing; marks set by hand go.
        right.SetDirectory(a);
        left.SetMarked(0, true);
        f.Window().nCmpFoldClick();
        QVERIFY(MarkedNames(left).isEmpty());
        QVERIFY(MarkedNames(right).isEmpty());

        // An unreadable folder lists nothing, so everything else is marked.
        right.SetDirectory(f.Files() + "missing/");
        f.Window().nCmpFoldClick();
        // Count includes the parent entry, so ".." is marked too when the other side lists
        // nothing.
        QCOMPARE(MarkedNames(left).size(), left.Count());
    }

    // Folders are compared by their listing, never by their contents; the
    // parent entries take part like any folder, and a root has none.
    void foldersCompareByTheirListing() {
        TWindowFixture f;
        QDir files(f.Files());
        for (const char* path : {"P/A/src", "Q/B/src"})
            files.mkpath(path);
        f.Write("P/A/src/only-here.txt", "contents differ");
        // Set after the file is written into one "src", which changed that folder's time. The two
        // now match in the listing although one holds a file and the other is empty.
        for (const char* path : {"P/A/src", "Q/B/src"})
            SetTime(f.Files() + path, 3000);
        SetTime(f.Files() + "P/A", 4000);
        SetTime(f.Files() + "Q/B", 4000);
        TFileListModel& left = f.Window().Panel(1)->Model();
        TFileListModel& right = f.Window().Panel(2)->Model();
        left.SetDirectory(f.Files() + "P/A/");
        right.SetDirectory(f.Files() + "Q/B/");
        SetTime(f.Files() + "P", 1000);
        SetTime(f.Files() + "Q", 1000);
        // A listing keeps the times it read, so both panels must be refreshed before the new times
        // of P and Q, shown as "..", can take part.
        left.Refresh();
        right.Refresh();
        f.Window().nCmpFoldClick();
        QVERIFY(MarkedNames(left).isEmpty());
        QVERIFY(MarkedNames(right).isEmpty());

        // Now the parents differ, 1000 against 2000, while "src" still matches, so ".." alone is
        // marked on both sides.
        SetTime(f.Files() + "Q", 2000);
        right.Refresh();
        f.Window().nCmpFoldClick();
        QCOMPARE(MarkedNames(left), QStringList{".."});
        QCOMPARE(MarkedNames(right), QStringList{".."});

        left.SetDirectory(QByteArray("/"));
        f.Window().nCmpFoldClick();
        QVERIFY(MarkedNames(right).contains(".."));
    }

    void namesDifferingOnlyInCase() {
        // Linux lets "a" and "A" stand side by side; their order after a
        // case-blind sort is not fixed, and neither may mark the other.
        TWindowFixture f;
        // In a folder of its own, so that ".." is a folder nobody else
        // touches between the two listings.
        QDir(f.Files()).mkdir("case");
        // Every file holds its own name, so "a" and "A" are both one byte long, and "B.txt" and
        // "b.TXT" both five. Size cannot tell the partners apart.
        for (const char* name : {"a", "A", "b", "B.txt", "b.TXT"})
            f.Write(QStringLiteral("case/") + name, name);
        TFileListModel& left = f.Window().Panel(1)->Model();
        TFileListModel& right = f.Window().Panel(2)->Model();
        left.SetDirectory(f.Files() + "case/");
        right.SetDirectory(f.Files() + "case/");
        // The same folder is listed in two sort modes, so names that differ only in case may stand
        // in a different order left and right. Pairing them by position alone could then match "a"
        // with "A".
        left.SetSortFile(TSortFile::smName);
        right.SetSortFile(TSortFile::smNone);
        f.Window().nCmpFoldClick();
        QVERIFY(MarkedNames(left).isEmpty());
        QVERIFY(MarkedNames(right).isEmpty());
    }

    // Enter in a drive box takes the drive and goes on to the list, also when
    // the box's list is open (Alt+F1, a drive picked with the arrows, Enter).
    // A drive that is not ready leaves the list where it was, and the box
    // shows that list's drive again.
    void enterInTheDriveBox_data() {
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<bool>("ready");
        QTest::newRow("list closed") << false << true;
        QTest::newRow("list open") << true << true;
        QTest::newRow("list closed, drive not ready") << false << false;
        QTest::newRow("list open, drive not ready") << true << false;
    }

    void enterInTheDriveBox() {
        QFETCH(bool, listOpen);
        QFETCH(bool, ready);
        TWindowFixture f;
        // The drive list is replaced by a fixed one, which makes "/tmp/" entry 1 whatever is
        // mounted on the machine. FillByDrives has to follow, as it puts the new list into the
        // boxes.
        f.Window().SetVolumes(TVolumes([ready] {
            return QList<TVolume>{{"/", true}, {"/tmp/", ready}};
        }));
        f.Window().FillByDrives();
        auto* box = f.Window().findChild<QComboBox*>("cbDriv1");
        TFileListGrid* left = f.Window().Panel(1);
        // A folder below the drive's root, so that a list left where it was ("/usr/") can be told
        // from one that jumped to the root. The box shows "/" for it, the drive it lies on.
        left->Model().SetDirectory(QByteArray("/usr/"));
        QCOMPARE(box->currentText(), QString("/"));
        f.Focus(left);
        QWidget* typedInto = box;
        // With the list open the keys go to its view and Down moves from "/" to "/tmp/"; with it
        // closed the box itself has the focus and entry 1 is set directly. Enter then goes to
        // whichever widget was used.
        if (listOpen) {
            f.Window().nDriv1Click();
            QApplication::processEvents();
            QVERIFY(box->view()->isVisible());
            typedInto = box->view();
            QTest::keyClick(typedInto, Qt::Key_Down);
        } else {
            f.Focus(box);
            box->setCurrentIndex(1);
        }
        QTest::keyClick(typedInto, Qt::Key_Return);
        QApplication::processEvents();
        // A ready drive changes list, label and box to "/tmp/". Otherwise the list stays at
        // "/usr/" and the box, which already showed "/tmp/", returns to "/". The focus ends on the
        // list in both cases.
        const QByteArray listed = ready ? "/tmp/" : "/usr/";
        QCOMPARE(left->Model().Directory(), listed);
        QCOMPARE(f.Window().findChild<QLabel*>("lbDir1")->text(), QString(listed));
        QCOMPARE(box->currentText(), QString(ready ? "/tmp/" : "/"));
        QVERIFY(!box->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), left);
    }

    // The box is too narrow for a long mount point, so the whole path is offered as a tooltip, on
    // the entry and on the box itself, where it follows the current entry. The open list is the
    // other place where it can be read in full.
    void driveBoxShowsWholeMountPoints() {
        TWindowFixture f;
        f.Window().SetVolumes(TVolumes([] {
            return QList<TVolume>{{"/", true}, {"/media/usb-stick-with-a-long-label/", true}};
        }));
        f.Window().FillByDrives();
        f.Window().SetVolumes(TVolumes());
        auto* box = f.Window().findChild<QComboBox*>("cbDriv1");
        QCOMPARE(box->width(), 45); // the header keeps its design
        QCOMPARE(box->itemData(1, Qt::ToolTipRole).toString(),
                 QString("/media/usb-stick-with-a-long-label/"));
        box->setCurrentIndex(1);
        QCOMPARE(box->toolTip(), QString("/media/usb-stick-with-a-long-label/"));
        box->setCurrentIndex(0);
        QCOMPARE(box->toolTip(), QString("/"));

        // The open list is as wide as its longest entry.
        box->showPopup();
        // The popup must be laid out before it is measured. The width needed is taken from the
        // view's own font, as a fixed number would fail with another font.
        QApplication::processEvents();
        const int longest =
            box->view()->fontMetrics().horizontalAdvance("/media/usb-stick-with-a-long-label/");
        QVERIFY2(box->view()->viewport()->width() >= longest,
                 qPrintable(QString::number(box->view()->viewport()->width())));
        QCOMPARE(box->width(), 45);
        box->hidePopup();
    }

    void refreshClearsMarks() {
        TWindowFixture f;
        for (const char* name : {"m.txt", "n.txt", "o.txt"})
            f.Write(name, "");
        // `side` also serves as the row to mark, so the panels carry different marks: row 1 on the
        // left, row 2 on the right. The current row is moved to 3 to show that it is reset as
        // well.
        for (int side : {1, 2}) {
            TFileListModel& model = f.Window().Panel(side)->Model();
            model.SetDirectory(f.Files());
            model.SetMarked(side, true);
            model.SetRow(3);
        }
        // Added after both listings were read, so only a fresh reading can show it. One call then
        // refreshes both panels, each with 5 entries: the parent and four files.
        f.Write("p.txt", "");
        f.Window().nRefrClick();
        for (int side : {1, 2}) {
            TFileListModel& model = f.Window().Panel(side)->Model();
            QVERIFY(MarkedNames(model).isEmpty());
            QCOMPARE(model.Row(), 1);
            QCOMPARE(model.Count(), 5); // read again: p.txt is there
        }
    }
};

// Creates the QApplication and runs the private slots as tests; one with a matching `_data` slot
// runs once for each row. The moc file is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestWindowPanels)
#include "test_window_panels.moc"
