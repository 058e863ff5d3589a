// Files and folders from outside the window: named on the command line, or
// dropped on a pane or a file panel.
#include "FileListGrid.h"
#include "ProgramArgs.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What main() does with the command line, given the working folder.
void Start(TWindowFixture& f, const QByteArrayList& args, const QString& workingDir) {
    std::vector<const char*> argv{"quorvane"};
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    const TParsedArgs parsed = ParseProgramArgs(int(argv.size()), argv.data());
    QCOMPARE(parsed.Action, TArgsAction::Run);
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    f.Window().OpenStartRequest(ResolveStartNames(parsed.Names, QFile::encodeName(workingDir)));
}

// A drop of `data` on `target`; whether it was taken, as the drag would
// learn from the first move over it and from the drop.
bool Drop(QWidget* target, const QMimeData& data) {
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    if (enter.isAccepted() != drop.isAccepted())
        qWarning("a drop taken only on entering or on dropping");
    return enter.isAccepted() && drop.isAccepted();
}

std::unique_ptr<QMimeData> Files(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

const QByteArray kLeft = "a\nb\nc\n";
const QByteArray kRight = "a\nx\nc\n";

} // namespace

class TestWindowOpen : public QObject {
    Q_OBJECT
private slots:
    void twoFilesAreCompared() {
        TWindowFixture f;
        f.Write("l.txt", kLeft);
        QVERIFY(QDir(f.Files()).mkpath("sub"));
        f.Write("sub/r.txt", kRight);
        Start(f, {"l.txt", "./sub/r.txt"}, f.Files());
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c"}));
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c"}));
        QCOMPARE(f.PaneMarks(2), QList<int>({-1, 0, -1}));
        QCOMPARE(f.Window().StatusBar()->PanelText(3), f.Files() + "sub/r.txt");
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }

    // As diff takes a file and a folder; the name need not be UTF-8.
    void fileAndFolder() {
        TWindowFixture f;
        const QByteArray files = QFile::encodeName(f.Files());
        QVERIFY(QDir(f.Files()).mkpath("old"));
        TWindowFixture::WriteBytes(files + "n\xe9.txt", kLeft);
        TWindowFixture::WriteBytes(files + "old/n\xe9.txt", kRight);
        Start(f, {"old", files + "n\xe9.txt"}, f.Files());
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.Window().Side(TSide::Left).FileName, files + "old/n\xe9.txt");
        QCOMPARE(f.Window().Side(TSide::Right).FileName, files + "n\xe9.txt");
        QCOMPARE(f.PaneLines(1), QStringList({"a", "x", "c"}));
        for (const char* name : {"n\xe9.txt", "old/n\xe9.txt"})
            QCOMPARE(::unlink((files + name).constData()), 0);
    }

    void oneFileGoesLeft() {
        TWindowFixture f;
        f.Write("-x", kLeft);
        Start(f, {"--", "-x"}, f.Files());
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c"}));
        QVERIFY(f.PaneLines(2).isEmpty());
        QVERIFY(!f.Window().State().FCompared);
    }

    // Reported as from the open dialog; the other side is loaded all the
    // same, and nothing is compared.
    void unreadableFile() {
        TWindowFixture f;
        f.Write("r.txt", kRight);
        Start(f, {"missing.txt", "r.txt"}, f.Files());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Cannot open file " + f.Files() + "missing.txt");
        QVERIFY(f.Window().isVisible());
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c"}));
        QVERIFY(!f.Window().State().FCompared);
    }

    void twoFoldersAreCompared() {
        TWindowFixture f;
        QVERIFY(QDir(f.Files()).mkpath("one") && QDir(f.Files()).mkpath("two"));
        f.Write("one/same.txt", "s");
        f.Write("two/same.txt", "s");
        f.Write("one/only.txt", "o");
        // Folders are compared by their listing, times included.
        const QDateTime time(QDate(2020, 1, 2), QTime(3, 4, 5));
        for (const char* name : {"one/same.txt", "two/same.txt"}) {
            QFile file(f.Files() + name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        f.Window().SetBrowseVisible(false);
        Start(f, {"one", f.Files().toUtf8() + "two/"}, f.Files());
        QVERIFY(f.Window().BrowseArea()->isVisible());
        QCOMPARE(f.Window().PanelDirectory(1), QFile::encodeName(f.Files() + "one/"));
        QCOMPARE(f.Window().PanelDirectory(2), QFile::encodeName(f.Files() + "two/"));
        QCOMPARE(MarkedNames(f.Window().Panel(1)->Model()), QStringList({"only.txt"}));
    }

    void filesDroppedOnPanes() {
        TWindowFixture f;
        const QString left = f.Write("l.txt", kLeft);
        const QString right = f.Write("r.txt", kRight);
        // The window system offers drops only where they are taken.
        QVERIFY(f.Window().Pane(1)->viewport()->acceptDrops());
        QVERIFY(f.Window().Panel(1)->viewport()->acceptDrops());
        // One file loads into the side it was dropped on.
        QVERIFY(Drop(f.Window().Pane(2)->viewport(), *Files({right})));
        QCOMPARE(f.PaneLines(2), QStringList({"a", "x", "c"}));
        QVERIFY(f.PaneLines(1).isEmpty());
        // Two load left and right, in their order, and are compared, on
        // whichever pane they land.
        QVERIFY(Drop(f.Window().Pane(2)->viewport(), *Files({left, right})));
        QCOMPARE(f.PaneLines(1), QStringList({"a", "b", "c"}));
        QVERIFY(f.Window().State().FCompared);
        QCOMPARE(f.PaneMarks(1), QList<int>({-1, 0, -1}));
        QVERIFY(f.Dialogs().Asked.isEmpty());
        // The same two again, the left one unreadable now: it keeps the text
        // it had, and that is not compared as if it were the file dropped.
        QVERIFY(QFile::remove(left));
        QCOMPARE(::mkfifo(QFile::encodeName(left).constData(), 0600), 0);
        QVERIFY(Drop(f.Window().Pane(1)->viewport(), *Files({left, right})));
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QVERIFY(!f.Window().State().FCompared);
    }

    void folderDroppedOnPanel() {
        TWindowFixture f;
        QVERIFY(QDir(f.Files()).mkpath("in"));
        QVERIFY(Drop(f.Window().Panel(2)->viewport(), *Files({f.Files() + "in"})));
        QCOMPARE(f.Window().PanelDirectory(2), QFile::encodeName(f.Files() + "in/"));
    }

    // Refused without a word, and nothing changes.
    void otherDropsRefused_data() {
        QTest::addColumn<int>("target"); // 1, 2 panes; 3, 4 panels
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("text on a pane") << 1 << QStringList{} << "some text";
        QTest::newRow("folder on a pane") << 2 << QStringList{"in"} << "";
        QTest::newRow("three files on a pane") << 1 << QStringList{"l.txt", "l.txt", "l.txt"} << "";
        QTest::newRow("file and folder on a pane") << 1 << QStringList{"l.txt", "in"} << "";
        QTest::newRow("file on a panel") << 3 << QStringList{"l.txt"} << "";
        QTest::newRow("two folders on a panel") << 4 << QStringList{"in", "in"} << "";
        QTest::newRow("text on a panel") << 4 << QStringList{} << "/tmp";
    }

    void otherDropsRefused() {
        QFETCH(int, target);
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        TWindowFixture f;
        f.Write("l.txt", kLeft);
        QVERIFY(QDir(f.Files()).mkpath("in"));
        for (QString& name : names)
            name = f.Files() + name;
        auto data = Files(names);
        if (!text.isEmpty())
            data->setText(text);
        const QByteArrayList folders{f.Window().PanelDirectory(1), f.Window().PanelDirectory(2)};
        QWidget* widget = target <= 2 ? f.Window().Pane(target)->viewport()
                                      : f.Window().Panel(target - 2)->viewport();
        QVERIFY(!Drop(widget, *data));
        QVERIFY(f.PaneLines(1).isEmpty() && f.PaneLines(2).isEmpty());
        QCOMPARE((QByteArrayList{f.Window().PanelDirectory(1), f.Window().PanelDirectory(2)}),
                 folders);
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }
};

QTEST_MAIN(TestWindowOpen)
#include "test_window_open.moc"
