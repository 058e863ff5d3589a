// What the window keeps between runs: the first close writes both stores in
// their order, a restart brings the window back as it was left.
#include "Commands.h"
#include "FileFaults.h"
#include "FileListGrid.h"
#include "Paths.h"
#include "Settings.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <sys/stat.h>

namespace {

// "[Section]" and "Key=Value" lines, blank lines left out.
QStringList Lines(const QString& path) {
    QStringList lines;
    for (const QByteArray& line : TWindowFixture::Read(path).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    return lines;
}

// The order in which the named widgets are first shown.
class TShowOrder : public QObject {
public:
    explicit TShowOrder(QStringList watched) : FWatched(std::move(watched)) {
        qApp->installEventFilter(this);
    }
    QStringList Names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && FWatched.contains(watched->objectName()) &&
            !Names.contains(watched->objectName()))
            Names << watched->objectName();
        return false;
    }

private:
    QStringList FWatched;
};

} // namespace

class TestWindowSettings : public QObject {
    Q_OBJECT
private slots:
    void firstCloseWritesTheTable() {
        TWindowFixture f;
        QVERIFY(f.Window().close());
        const QString dir = f.ProgramDir();
        const QStringList lines = Lines(dir + "teskar.ini");
        const QStringList head = {
            "[Compare]",
            "DirectoryLeft=" + dir,
            "DirectoryRight=" + dir,
            "[View]",
            "MainWindow=0,0,600,440",
            "CharSet=0",
            "Font=Courier New,9,,0,clWindowText,1",
            "HeightExpl=150",
            "VisibleExpl=1",
            "VisibleStatusBar=1",
            "SortLeft=4",
            "SortRight=4",
            "Language=English",
            "[OpenFiles]",
            "Count=0",
        };
        QCOMPARE(lines.mid(0, head.size()), head);
        const QStringList keys = {"Rev=3",          "Visible=1", "DockedTo=dMain",
                                  "LastDock=dMain", "DockRow=",  "DockPos=",
                                  "FloatLeft=",     "FloatTop=", "FloatRightX="};
        QStringList sections;
        for (qsizetype i = head.size(); i < lines.size(); i += keys.size() + 1) {
            sections << lines[i];
            for (qsizetype k = 0; k < keys.size(); ++k)
                QVERIFY2(lines.value(i + 1 + k).startsWith(keys[k]),
                         qPrintable(lines.value(i + 1 + k)));
        }
        QCOMPARE(sections, QStringList({"[tbFile]", "[tbBrowse]", "[tbCompare]"}));

        // The user's store: the same values but the font and the recent files.
        QStringList userHead = head.mid(0, head.indexOf("[OpenFiles]"));
        userHead.removeAll("Font=Courier New,9,,0,clWindowText,1");
        const QStringList user = Lines(UserStorePath());
        QCOMPARE(user.mid(0, userHead.size()), userHead);
        for (const QString& line : user) {
            QVERIFY(!line.startsWith("Font="));
            QVERIFY(line != "[OpenFiles]");
        }
    }

    void restartRestoresTheWindow() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QDir(f.Files()).mkpath("left");
        const QString opened = f.Write("left/a.txt", "a\n");
        w.Panel(1)->Model().SetDirectory(f.Files() + "left/");
        w.Panel(2)->Model().SetDirectory(f.Files());
        w.Panel(2)->Model().SetSortFile(TSortFile::smRevDate);
        w.move(30, 40);
        w.SetClientSize({700, 520});
        w.SetBrowseHeight(120);
        w.nStatusClick();
        w.SetFileName(TSide::Left, QFile::encodeName(opened));
        w.LoadSide(1);
        f.Dialogs().FontConfirm = true;
        f.Dialogs().FontAnswer = QFont("DejaVu Sans Mono", 14);
        w.nFontClick();
        w.Commands().Toolbar("tbCompare")->hide();
        w.addToolBar(Qt::BottomToolBarArea, w.Commands().Toolbar("tbBrowse"));
        QApplication::processEvents();
        QVERIFY(w.close());

        f.Restart();
        TFMain& again = f.Window();
        QCOMPARE(again.PanelDirectory(1), f.Files() + "left/");
        QCOMPARE(again.PanelDirectory(2), f.Files());
        QCOMPARE(again.Panel(2)->Model().SortFile(), TSortFile::smRevDate);
        QCOMPARE(again.pos(), QPoint(30, 40));
        QCOMPARE(again.ClientSize(), QSize(700, 520));
        QCOMPARE(again.BrowseHeight(), 120);
        QVERIFY(again.StatusBar()->isHidden());
        QVERIFY(!again.Commands().Item("nStatus")->isChecked());
        QCOMPARE(again.OpenFiles(), QByteArrayList{QFile::encodeName(opened)});
        QCOMPARE(again.Commands().Menu("pmOpenFiles")->actions().size(), 1);
        QCOMPARE(again.Pane(1)->PaneFont().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(again.Pane(2)->PaneFont().pointSize(), 14);
        QVERIFY(again.Commands().Toolbar("tbCompare")->isHidden());
        QCOMPARE(again.toolBarArea(again.Commands().Toolbar("tbBrowse")), Qt::BottomToolBarArea);
        QCOMPARE(again.toolBarArea(again.Commands().Toolbar("tbFile")), Qt::TopToolBarArea);
        QVERIFY(!again.Commands().Item("nToolbar")->isChecked());
    }

    void hiddenThingsKeepTheirPlaces() {
        TWindowFixture f;
        f.Window().SetBrowseHeight(120);
        f.Window().nPanelFileClick(); // hide the browse area
        f.Window().Commands().Toolbar("tbCompare")->hide();
        QVERIFY(f.Window().close());
        for (int run = 0; run < 2; ++run) { // twice: hidden all the time in between
            f.Restart();
            QCOMPARE(f.Window().BrowseHeight(), 120);
            QVERIFY(f.Window().close());
        }
        f.Restart();
        TFMain& w = f.Window();
        w.nPanelFileClick();
        QApplication::processEvents();
        QCOMPARE(w.BrowseHeight(), 120);
        QToolBar* compare = w.Commands().Toolbar("tbCompare");
        compare->show();
        QApplication::processEvents();
        QToolBar* file = w.Commands().Toolbar("tbFile");
        QToolBar* browse = w.Commands().Toolbar("tbBrowse");
        QCOMPARE(compare->y(), file->y()); // still one row: File, Compare, Browse
        QCOMPARE(browse->y(), file->y());
        QVERIFY(file->x() < compare->x());
        QVERIFY(compare->x() < browse->x());
    }

    // A toolbar floated by a drag comes back at the next start floating as
    // the drag left it: a tool window of the main window under the window
    // manager, at its place.
    void floatingToolbarComesBackAsDragged() {
        TWindowFixture f;
        QToolBar* bar = f.Window().Commands().Toolbar("tbBrowse");
        QStyleOptionToolBar option;
        option.initFrom(bar);
        option.state |= QStyle::State_Horizontal;
        option.features = QStyleOptionToolBar::Movable;
        const QPoint handle =
            bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar).center();
        const QPoint start = bar->mapToGlobal(handle);
        QTest::mousePress(bar, Qt::LeftButton, {}, handle);
        // The bar moves under the pointer once it floats: aim at screen points.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(bar, bar->mapFromGlobal(start + QPoint(-20 * step, 20 * step)));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(start + QPoint(-200, 200)));
        QTRY_VERIFY(bar->isFloating());
        QApplication::processEvents();
        const Qt::WindowFlags dragged = bar->windowFlags();
        const QPoint at = bar->pos();
        QVERIFY(f.Window().close());

        // A window manager ties a tool window to its owner only when the
        // owner is on screen first, as it is when the toolbar is dragged off.
        TShowOrder shown({"FMain", "tbBrowse"});
        f.Restart();
        QTRY_COMPARE(shown.Names, QStringList({"FMain", "tbBrowse"}));
        TFMain& w = f.Window();
        QToolBar* again = w.Commands().Toolbar("tbBrowse");
        QVERIFY(again->isFloating());
        QVERIFY(again->isVisible());
        QCOMPARE(again->windowFlags(), dragged);
        QVERIFY(!again->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        QCOMPARE(again->pos(), at);
        QVERIFY(again->windowHandle());
        QCOMPARE(again->windowHandle()->transientParent(), w.windowHandle());
        QVERIFY(w.Commands().Item("nToolbar")->isChecked());
    }

    // Only the name and the size of the chosen font reach the panes, now and
    // after a restart.
    void fontDialogKeepsItsOwnChoice() {
        TWindowFixture f;
        f.Dialogs().FontConfirm = true;
        f.Dialogs().FontAnswer = QFont("DejaVu Sans Mono", 12, QFont::Bold, true);
        f.Window().nFontClick();
        f.Window().nFontClick();
        QCOMPARE(f.Dialogs().FontPresets[0].family(), QString("MS Sans Serif"));
        QCOMPARE(f.Dialogs().FontPresets[0].pointSize(), 8);
        QCOMPARE(f.Dialogs().FontPresets[1].family(), QString("DejaVu Sans Mono"));
        f.Dialogs().FontConfirm = false;
        f.Window().nFontClick(); // cancel changes nothing
        for (int run = 0; run < 2; ++run) {
            for (int side : {1, 2}) {
                const QFont font = f.Window().Pane(side)->PaneFont();
                QCOMPARE(font.family(), QString("DejaVu Sans Mono"));
                QCOMPARE(font.pointSize(), 12);
                QVERIFY(!font.bold() && !font.italic());
            }
            QVERIFY(f.Window().close());
            f.Restart();
        }
    }

    void handEditedStores() {
        TWindowFixture f;
        f.Window().close();
        QFile ini(f.ProgramDir() + "teskar.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        QByteArray junk = "garbage line\n\x01\x02\xff\n[View\nkey=outside\n[View]\n"
                          "MainWindow=100,50\nVisibleExpl=0\nFont=Arial;12;bi\nSortLeft=zz\n"
                          "CharSet=257\nLanguage=Deutsch\n[View]\nHeightExpl=99\n[OpenFiles]\n"
                          "Count=20\n";
        for (int i = 0; i < 20; ++i)
            junk += "Item" + QByteArray::number(i) + "=/tmp/file" + QByteArray::number(i) + "\n";
        junk += "[Compare]\nDirectoryLeft=\nDirectoryRight=" + QByteArray(100 * 1024, 'x') + "\n";
        ini.write(junk);
        ini.close();
        QFile::remove(UserStorePath());

        f.Restart();
        TFMain& w = f.Window();
        QCOMPARE(w.pos(), QPoint(100, 50));
        QCOMPARE(w.ClientSize(), QSize(600, 440));
        QVERIFY(w.BrowseArea()->isHidden());
        QVERIFY(!w.Commands().Item("nPanelFile")->isChecked());
        QVERIFY(!w.Commands().Button("tbbPanelFile")->isChecked());
        QVERIFY(!w.Commands().Item("nDriv1")->isEnabled());
        QVERIFY(!w.Commands().Item("nRefr")->isEnabled());
        QCOMPARE(w.Panel(1)->Model().SortFile(), TSortFile::smExt);
        QCOMPARE(w.CharSet(), quint8(1));
        QCOMPARE(w.Language(), QString("English"));
        QCOMPARE(w.Pane(1)->PaneFont().family(), QString("Arial"));
        QVERIFY(w.Pane(1)->PaneFont().bold());
        QVERIFY(!w.Pane(2)->PaneFont().bold());
        QCOMPARE(w.Pane(2)->PaneFont().pointSize(), 12);
        QCOMPARE(w.OpenFiles().size(), 20);
        QCOMPARE(w.PanelDirectory(1), f.ProgramDir()); // an empty folder is not taken

        // The next close writes a file the next start reads back the same.
        QVERIFY(w.close());
        f.Restart();
        QCOMPARE(f.Window().CharSet(), quint8(1));
        QCOMPARE(f.Window().OpenFiles().size(), 20);
        QVERIFY(f.Window().BrowseArea()->isHidden());
    }

    // A position given before the native window exists is the frame's; given
    // after, it is the client area's, and where the frame is not known before
    // the window is shown (X11) the title bar ends up above the stored place.
    void placedBeforeTheNativeWindowExists() {
        TWindowFixture f;
        QVERIFY(f.Window().close());
        TFMain again(f.ProgramDir());
        QVERIFY(!again.testAttribute(Qt::WA_WState_Created));
        QCOMPARE(again.pos(), QPoint(0, 0));
    }

    void absurdBoundsFitTheScreen_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("far too large") << QByteArray("0,0,100000,100000");
        QTest::newRow("int extremes") << QByteArray("-2147483648,2147483647,2147483647,-5");
        QTest::newRow("off every screen") << QByteArray("-40000,90000,300,200");
    }
    void absurdBoundsFitTheScreen() {
        QFETCH(QByteArray, stored);
        TWindowFixture f;
        f.Window().close();
        QFile ini(f.ProgramDir() + "teskar.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[View]\nMainWindow=" + stored + "\n");
        ini.close();

        f.Restart();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(f.Window().frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(f.Window().x())
                                .arg(f.Window().y())
                                .arg(f.Window().width())
                                .arg(f.Window().height())));
        // What is written back is what the window got, so the next start is sane too.
        const QPoint at = f.Window().pos();
        const QSize client = f.Window().ClientSize();
        QVERIFY(f.Window().close());
        f.Restart();
        QCOMPARE(f.Window().pos(), at);
        QCOMPARE(f.Window().ClientSize(), client);
    }

    // Neither may hang or end the start; the file is left as it is.
    void oddSettingsFileDoesNotStopTheStart_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to an endless device") << "/dev/zero";
        QTest::newRow("link to a random device") << "/dev/urandom";
    }
    void oddSettingsFileDoesNotStopTheStart() {
        QFETCH(QString, fixture);
        TWindowFixture f;
        QVERIFY(f.Window().close());
        const QString ini = f.ProgramDir() + "teskar.ini";
        QVERIFY(QFile::remove(ini));
        if (fixture == "fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else {
            if (!QFile::exists(fixture))
                QSKIP("no such device here");
            QVERIFY(QFile::link(fixture, ini));
        }
        QFile::remove(UserStorePath());
        f.Restart();
        QCOMPARE(f.Window().ClientSize(), QSize(600, 440));
        QCOMPARE(f.Window().PanelDirectory(1), f.ProgramDir());
        QVERIFY(f.Window().close());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Unable to write to " + ini);
        if (fixture == "fifo")
            QVERIFY(!QFileInfo(ini).isFile() && QFileInfo(ini).exists());
        else
            QCOMPARE(QFileInfo(ini).symLinkTarget(), fixture);
    }

    void byteNamesComeBack_data() { TWindowFixture::AddByteNameRows(); }

    void byteNamesComeBack() {
        // A file opened once reopens from the recent files after a restart,
        // and the panel's folder comes back, whatever bytes they are named with.
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, lookAlike);
        TWindowFixture f;
        const QByteArray dir = QFile::encodeName(f.Files()) + name + ".d/";
        QVERIFY(::mkdir(dir.constData(), 0755) == 0);
        TWindowFixture::WriteBytes(dir + name, "mine\n");
        TWindowFixture::WriteBytes(dir + lookAlike, "other\n");
        f.PickInPanel(1, dir, name, Qt::Key_Return);
        QCOMPARE(f.Window().StatusBar()->PanelText(1), DisplayFileName(dir + name));
        QVERIFY(f.Window().close());
        // The settings file holds the bytes themselves.
        const QByteArrayList lines =
            TWindowFixture::Read(f.ProgramDir() + "teskar.ini").split('\n');
        QVERIFY(lines.contains("Item0=" + dir + name) ||
                lines.contains("Item0=" + dir + name + '\r'));

        f.Restart();
        TFMain& w = f.Window();
        QCOMPARE(w.Panel(1)->Model().Directory(), dir);
        QAction* recent = w.Commands().Menu("pmOpenFiles")->actions().value(0);
        QVERIFY(recent);
        QCOMPARE(recent->text(), DisplayFileName(dir + name));
        recent->trigger();
        QVERIFY(f.Dialogs().Asked.isEmpty());
        QCOMPARE(f.PaneLines(1), QStringList{"mine"});
    }

    // A close cut short leaves a temporary file beside each store; the next
    // start removes them, and only them.
    void leftoversGoAtStart() {
        TWindowFixture f;
        QVERIFY(f.Window().close());
        const QString user = QFileInfo(UserStorePath()).absolutePath() + '/';
        const QStringList gone = {f.ProgramDir() + ".teskar.ini.quorvane-save-Ab12Cd",
                                  user + ".Teskar.ini.quorvane-save-x9Y8z7"};
        const QStringList kept = {f.ProgramDir() + ".other.ini.quorvane-save-Ab12Cd",
                                  f.ProgramDir() + "teskar.ini.quorvane-backup"};
        for (const QString& path : gone + kept)
            QVERIFY(WriteFixture(path, "left over"));
        f.Restart();
        for (const QString& path : gone)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString& path : kept)
            QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    // A settings file the user may not write is left as it is, though the
    // program folder would take a new one, and the close says so.
    void readOnlySettingsFileIsLeftAlone() {
        TWindowFixture f;
        QVERIFY(f.Window().close());
        f.Restart();
        const QString ini = f.ProgramDir() + "teskar.ini";
        const QByteArray before = TWindowFixture::Read(ini);
        QVERIFY(!before.isEmpty());
        // Everything else the close writes stays writable for the plain user.
        QStringList folders = {f.ProgramDir()};
        const QString top = QFileInfo(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath();
        for (QString dir = QFileInfo(UserStorePath()).absolutePath(); dir.startsWith(top + '/');
             dir = QFileInfo(dir).absolutePath())
            folders << dir;
        folders << top;
        for (const QString& folder : folders)
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        for (const QString& file : {ini, UserStorePath()})
            if (geteuid() == 0)
                QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(ini).constData(), 0444), 0);
        {
            const TAsPlainUser plain;
            if (!plain.Active())
                QSKIP("root may write any file and cannot act as nobody here");
            QVERIFY(f.Window().close());
        }
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Unable to write to " + ini);
        QCOMPARE(TWindowFixture::Read(ini), before);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(ini).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
    }

    void unwritableSettingsStillClose() {
        TWindowFixture f;
        // A folder where the settings file should be cannot be written, even by root.
        QFile::remove(f.ProgramDir() + "teskar.ini");
        QDir(f.ProgramDir()).mkdir("teskar.ini");
        QVERIFY(f.Window().close());
        QCOMPARE(f.Dialogs().Asked.size(), 1);
        QCOMPARE(f.Dialogs().Asked[0].Text, "Unable to write to " + f.ProgramDir() + "teskar.ini");
        QDir(f.ProgramDir()).rmdir("teskar.ini");
    }
};

QTEST_MAIN(TestWindowSettings)
#include "test_window_settings.moc"
