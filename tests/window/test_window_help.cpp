// Help pages by context, the help window, the home page and support links
// and the About box, driven through the real main window.
#include "AboutBox.h"
#include "Commands.h"
#include "HelpWindow.h"
#include "TextPane.h"
#include "UnSearch.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Copies each shipped help page into the help folder beside the program. The tests call it before
// they ask the fixture for its window. QFile::copy refuses to overwrite, so a second call on the
// same fixture would fail. A failed QVERIFY returns from this helper alone: the failure is
// recorded, but the calling test runs on.
void InstallHelp(TWindowFixture& f) {
    const QString shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/help/");
    QDir().mkpath(f.ProgramDir() + "help");
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped + name, f.ProgramDir() + "help/" + name));
}

// Replaces what the file held before, because WriteOnly truncates. The folder must already exist.
// The bytes reach the disk when the QFile goes out of scope, so the caller can start the window
// straight afterwards.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file name part of the page on show, or an empty string while there is no help window or it
// is hidden. A page left loaded in a closed window therefore doesn't count as shown.
QString ShownPage(TFMain& w) {
    THelpWindow* help = w.HelpWindow();
    if (!help || !help->isVisible())
        return {};
    return help->Browser()->source().fileName();
}

} // namespace

// Takes the addresses the program hands to the desktop.
class TUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they were opened. The list outlives a single test, so init() empties
    // it.
    QStringList Opened;
public slots:
    // Has to stay a slot with this name and a QUrl parameter, because QDesktopServices finds it by
    // the string "Open" when it runs.
    void Open(const QUrl& url) { Opened << url.toString(); }
};

// Each test builds its own TWindowFixture and so starts from a fresh program folder. What the
// tests share is the recorder FUrls, which stands in for the desktop. Tests with a _data function
// run once per row.
class TestWindowHelp : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test and before each data row, so addresses from one row can't
    // leak into the next.
    void init() {
        FUrls.Opened.clear();
        // Without these handlers the program's links would start the real browser or mail client.
        // These schemes cover the web and mail addresses used in the tests.
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &FUrls, "Open");
    }
    // Also runs after a failed test, so no handler is left pointing at the recorder.
    void cleanup() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Reaches the main page in two ways, by F1 in a text pane and by the N3 command, with the
    // window closed in between so that the second way has to show it again.
    void contentsAndF1ShowTheMainPage() {
        TWindowFixture f;
        InstallHelp(f);
        TFMain& w = f.Window();
        QVERIFY(w.Commands().Item("N3")->isEnabled());
        QTest::keyClick(w.Pane(1), Qt::Key_F1);
        QCOMPARE(ShownPage(w), QString("index.html"));
        QVERIFY(w.HelpWindow()->Browser()->toPlainText().contains("compares two text files"));
        QCOMPARE(w.HelpWindow()->windowModality(), Qt::NonModal);
        // Kept across close() to compare addresses later: the same pointer shows that closing
        // hides the window and N3 brings it back instead of building another.
        THelpWindow* first = w.HelpWindow();
        w.HelpWindow()->close();
        w.Commands().Item("N3")->trigger();
        QCOMPARE(w.HelpWindow(), first); // one help window for the whole run
        QCOMPARE(ShownPage(w), QString("index.html"));
    }

    // F1 on a highlighted item: its page, or that of the nearest menu above
    // it that has one, or the main page.
    void f1OnMenuItem_data() {
        // The menu to open, the item to highlight in it, and the page F1 must then show.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        QTest::newRow("open left") << "nFile"
                                   << "nOpenL"
                                   << "open-files.html";
        QTest::newRow("save right") << "nFile"
                                    << "nSave2"
                                    << "save.html";
        QTest::newRow("font") << "nView"
                              << "nFont"
                              << "open-files.html";
        QTest::newRow("synchronize") << "Edit1"
                                     << "nSincronize"
                                     << "synchronize.html";
        QTest::newRow("delete file") << "Edit1"
                                     << "nDelFile"
                                     << "file-panels.html";
        QTest::newRow("compare text") << "nTool"
                                      << "nCmp"
                                      << "compare.html";
        QTest::newRow("show changes") << "nView"
                                      << "nShowChanges"
                                      << "changes.html";
        QTest::newRow("compare current files") << "nTool"
                                               << "nCmpCurrent"
                                               << "changes.html";
        // This row covers the climb: msSize leads to no page of its own, so the page belongs to
        // nSort above it.
        QTest::newRow("sort item: its menu's page") << "nSort"
                                                    << "msSize"
                                                    << "file-panels.html";
        // The end of the climb: neither nExit nor nFile supplies a page, which leaves index.html.
        QTest::newRow("exit: the main page") << "nFile"
                                             << "nExit"
                                             << "index.html";
    }
    void f1OnMenuItem() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, page);
        TWindowFixture f;
        InstallHelp(f);
        TFMain& w = f.Window();
        // Save and Compare Text start disabled, and a disabled item cannot be
        // highlighted.
        w.Commands().Item(item)->setEnabled(true);
        QMenu* open = w.Commands().Menu(menu);
        // popup() returns at once, where exec() would block the test until the menu closed.
        open->popup(w.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(open->isVisible());
        // Highlighting is what ties F1 to an item. The key press below goes to the menu and
        // carries no item itself.
        open->setActiveAction(w.Commands().Item(item));
        QTest::keyClick(open, Qt::Key_F1);
        QCOMPARE(ShownPage(w), page);
        // F1 must also close the menu. The check retries because the menu may go away only after
        // some events have been handled.
        QTRY_VERIFY(!open->isVisible());
    }

    // The Find dialog offers help through Button3 and through F1 in its text field. The help
    // window is closed in between, so the second check can't pass on the page left from the first.
    void findDialogHelp() {
        TWindowFixture f;
        InstallHelp(f);
        TFMain& w = f.Window();
        w.Search().Button3->click();
        QCOMPARE(ShownPage(w), QString("find.html"));
        w.HelpWindow()->close();
        QTest::keyClick(w.Search().cbFindText, Qt::Key_F1);
        QCOMPARE(ShownPage(w), QString("find.html"));
    }

    // Two passes: first each help context is shown through the window, then the links in the HTML
    // files are checked on disk without it.
    void everyPageIsThereAndLinksResolve() {
        TWindowFixture f;
        InstallHelp(f);
        TFMain& w = f.Window();
        // The contexts the program can ask for here. Other tests show that 10 stands for
        // index.html and 16 for compare.html. A missing page would still open the window, with a
        // notice containing "not found", so the text is what has to be checked.
        for (int context : {10, 14, 15, 16, 17, 18, 19, 30}) {
            w.ShowHelp(context);
            const QString text = w.HelpWindow()->Browser()->toPlainText();
            QVERIFY2(!text.contains("not found"), qPrintable(HelpPageName(context)));
            QVERIFY(text.contains("Contents"));
        }
        // Every link between the pages leads to a page that is there.
        const QString folder = f.ProgramDir() + "help/";
        for (const QString& name : QDir(folder).entryList({"*.html"})) {
            QFile file(folder + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            // Captures the file part of a link and drops the anchor: href="save.html#top" gives
            // save.html. A link with a colon, such as https:, doesn't match, and neither does a
            // bare "#top", since the first group needs at least one character.
            static const QRegularExpression href("href=\"([^\"#:]+)(#[^\"]*)?\"");
            for (auto m = href.globalMatch(html); m.hasNext();) {
                const QString target = m.next().captured(1);
                QVERIFY2(QFile::exists(folder + target), qPrintable(name + " -> " + target));
            }
        }
    }

    // With no help folder the window must still open, and its notice must name the file it looked
    // for, which is compare.html for context 16.
    void missingPageSaysSo() {
        TWindowFixture f; // no help folder
        f.Window().ShowHelp(16);
        QVERIFY(f.Window().HelpWindow()->isVisible());
        const QString text = f.Window().HelpWindow()->Browser()->toPlainText();
        QVERIFY(text.contains("Help page not found"));
        QVERIFY(text.contains("compare.html"));
    }

    // Neither may hang the window: what is no regular file shows the notice.
    // A writer that comes and goes frees a reader stuck on the FIFO, so a
    // window that waits for one fails here instead of hanging the test.
    void oddPageShowsTheNotice_data() {
        // Either "fifo", "folder", or the path of a device that the page is made a link to.
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to an endless device") << "/dev/zero";
        QTest::newRow("folder") << "folder";
    }
    void oddPageShowsTheNotice() {
        QFETCH(QString, kind);
        TWindowFixture f;
        InstallHelp(f);
        const QString page = f.ProgramDir() + "help/compare.html";
        // The real page has to go first, because mkfifo, mkdir and link all fail on a name that
        // exists.
        QVERIFY(QFile::remove(page));
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(page).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(page));
        else if (!QFile::exists(kind) || !QFile::link(kind, page))
            QSKIP("no such device here");
        // Atomic because this thread sets it while the helper thread polls it.
        std::atomic<bool> done = false;
        // A non-blocking open for writing fails at once on a FIFO nobody reads, so the loop can't
        // get stuck itself. If a reader is waiting, the open succeeds and the close gives that
        // reader end of file. For the folder the open just fails.
        std::thread freeReader([&] {
            while (!done) {
                const int fd = ::open(QFile::encodeName(page).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        TFMain& w = f.Window();
        w.ShowHelp(16);
        // Both texts are only stored here and checked after join(). A failing QVERIFY returns from
        // the function, and destroying a std::thread that is still joinable ends the whole
        // program.
        const QString direct = w.HelpWindow()->Browser()->toPlainText();
        // Through a link of another page as well.
        w.ShowHelp(10);
        // The relative address is resolved against index.html, the page on show, so this loads
        // through the browser and not through ShowHelp.
        w.HelpWindow()->Browser()->setSource(QUrl("compare.html"));
        const QString linked = w.HelpWindow()->Browser()->toPlainText();
        done = true;
        freeReader.join();
        QVERIFY2(direct.contains("Help page not found"), qPrintable(direct));
        QVERIFY(direct.contains("compare.html"));
        QVERIFY2(linked.contains("Help page not found"), qPrintable(linked));
    }

    // Walks the history index, compare, back to index, forward to compare. Back is disabled at
    // first because the first page shown has nothing before it.
    void backAndForward() {
        TWindowFixture f;
        InstallHelp(f);
        TFMain& w = f.Window();
        w.ShowHelp(10);
        auto* back = w.HelpWindow()->findChild<QToolButton*>("Back");
        auto* forward = w.HelpWindow()->findChild<QToolButton*>("Forward");
        QVERIFY(!back->isEnabled());
        w.HelpWindow()->Browser()->setSource(QUrl("compare.html"));
        QCOMPARE(ShownPage(w), QString("compare.html"));
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(ShownPage(w), QString("index.html"));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(ShownPage(w), QString("compare.html"));
        // Contents leads to the main page from wherever the reader is, here from compare.html.
        w.HelpWindow()->findChild<QToolButton*>("Contents")->click();
        QCOMPARE(ShownPage(w), QString("index.html"));
    }

    // An empty file name means no shortcut file is written. N5 opens the home page and N6 the
    // support address, and the built-in addresses are expected whenever the file gives none.
    void links_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opened");
        const QString home = QUORVANE_HOMEPAGE_URL;
        const QString mail = QUORVANE_SUPPORT_URL;
        QTest::newRow("no Homepage.url") << "" << QByteArray() << "N5" << home;
        QTest::newRow("no Support.url") << "" << QByteArray() << "N6" << mail;
        // This row has CRLF line ends and the later ones plain LF, so both must be read.
        QTest::newRow("another address")
            << "Homepage.url"
            << QByteArray("[InternetShortcut]\r\nURL=https://mirror.example.net/q\r\n") << "N5"
            << "https://mirror.example.net/q";
        QTest::newRow("support as a web address")
            << "Support.url" << QByteArray("[InternetShortcut]\nURL=http://help.example.net/\n")
            << "N6"
            << "http://help.example.net/";
        QTest::newRow("key names ignore case")
            << "Support.url" << QByteArray("[internetshortcut]\nurl=mailto:a@example.net\n") << "N6"
            << "mailto:a@example.net";
        // A shortcut file that exists but has no URL key counts like a missing one.
        QTest::newRow("no URL key")
            << "Homepage.url" << QByteArray("[InternetShortcut]\nIconIndex=0\n") << "N5" << home;
        // The URL key counts only inside [InternetShortcut], so the address under [Other] is
        // ignored and the built-in one opens.
        QTest::newRow("URL in another section")
            << "Homepage.url" << QByteArray("[Other]\nURL=https://wrong.example.net/\n") << "N5"
            << home;
    }
    void links() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, command);
        QFETCH(QString, opened);
        TWindowFixture f;
        if (!file.isEmpty())
            Write(f.ProgramDir() + file, content);
        QAction* item = f.Window().Commands().Item(command);
        QVERIFY(item->isEnabled());
        item->trigger();
        // Compares the whole list, so opening an address twice or opening a second one fails too.
        QCOMPARE(FUrls.Opened, QStringList{opened});
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }

    // The box must close on either key, so the whole test runs once for each.
    void aboutBox_data() {
        QTest::addColumn<int>("closeKey");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aboutBox() {
        QFETCH(int, closeKey);
        TWindowFixture f;
        InstallHelp(f);
        Write(f.ProgramDir() + "Homepage.url",
              "[InternetShortcut]\nURL=https://home.example.net/\n");
        Write(f.ProgramDir() + "Support.url", "[InternetShortcut]\nURL=mailto:s@example.net\n");
        TFMain& w = f.Window();
        // Turns null when the box is destroyed, which is how the test can tell destroyed from
        // merely hidden.
        QPointer<TAboutBox> about;
        QStringList seen;
        bool helpModal = false;
        QString helpPage;
        // Queued before the command is triggered, because trigger() doesn't return until the modal
        // box closes. The timer fires inside the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            about = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (!about)
                return;
            // Gathers values instead of comparing them here: a failed QCOMPARE would return from
            // the lambda before the closing key is sent and leave the box open.
            seen << about->windowTitle()
                 << QString("%1x%2").arg(about->width()).arg(about->height())
                 << about->ProgramIcon->toolTip()
                 << QString::number(about->ProgramIcon->cursor().shape())
                 << about->ProductName->text()
                 << QString::number(about->ProductName->font().pixelSize())
                 << QString::number(about->ProductName->font().bold())
                 << about->ProductName->palette().color(QPalette::WindowText).name()
                 << about->Version->text() << about->Label3->text()
                 << QString::number(about->Label3->font().underline())
                 << about->Label3->palette().color(QPalette::WindowText).name()
                 << QString::number(about->Label3->cursor().shape())
                 << QString::number(about->OKButton->isDefault());
            QTest::mouseClick(about->ProgramIcon, Qt::LeftButton);
            QTest::mouseClick(about->Label3, Qt::LeftButton);
            // The two clicks on links must not close the box, so its visibility is the last value
            // collected.
            seen << QString::number(about->isVisible());
            QTest::keyClick(about, Qt::Key_F1);
            helpPage = ShownPage(w);
            // Help opened over a modal box has to be modal itself, or the box would keep input
            // from it.
            helpModal = w.HelpWindow() && w.HelpWindow()->windowModality() == Qt::ApplicationModal;
            // Closed before the key is sent, since an application-modal window keeps user input
            // from the box beneath it.
            if (w.HelpWindow())
                w.HelpWindow()->close();
            QTest::keyClick(about, Qt::Key(closeKey));
        });
        // Whatever happens above, the test never hangs on the modal box.
        QTimer::singleShot(10000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        w.Commands().Item("nAbout")->trigger();
        // The pointer would be null as well if the box had never appeared. The comparison of the
        // collected values rules that out.
        QVERIFY(about.isNull()); // closed and destroyed
        // Same order as they were collected. Flags read "1" for true; the last two say that OK is
        // the default button and that the box outlived the clicks.
        QCOMPARE(seen, QStringList({"About...", "294x222", "Home Page",
                                    QString::number(Qt::PointingHandCursor), "Quorvane", "19", "1",
                                    "#000080", "Version 1.0", "Technical support", "1", "#0000ff",
                                    QString::number(Qt::PointingHandCursor), "1", "1"}));
        // The icon was clicked before the label, so the home page comes first. Both addresses come
        // from the shortcut files written above.
        QCOMPARE(FUrls.Opened, QStringList({"https://home.example.net/", "mailto:s@example.net"}));
        QCOMPARE(helpPage, QString("index.html"));
        QVERIFY(helpModal);
        // Opened from the main window again, the help window is not modal.
        w.ShowHelp(16);
        QCOMPARE(w.HelpWindow()->windowModality(), Qt::NonModal);
    }

private:
    // A member of the test object, so it outlives each registration made in init().
    TUrlRecorder FUrls;
};

// Supplies main() with a QApplication, which widgets need. The .moc file below must be included
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestWindowHelp)
#include "test_window_help.moc"
