// The main window as a shell: start-up state, layout coupling, the View
// toggles, the shortcut dispatch and the recent files.
#include "Commands.h"
#include "FileListGrid.h"
#include "Settings.h"
#include "StatusBar.h"
#include "TextPane.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

namespace {

// The left pane's width and status panel 1's as the window is first painted.
class TPaintWidths : public QObject {
public:
    explicit TPaintWidths(TFMain* window) : FWindow(window) { qApp->installEventFilter(this); }
    bool Painted = false;
    int Pane = -1;
    int StatusPanel = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!Painted && event->type() == QEvent::Paint && widget && widget->window() == FWindow) {
            Painted = true;
            Pane = FWindow->Pane(1)->width();
            StatusPanel = FWindow->StatusBar()->PanelWidth(1);
        }
        return false;
    }

private:
    TFMain* FWindow;
};

} // namespace

class TestWindowShell : public QObject {
    Q_OBJECT
private slots:
    void firstStart() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QCOMPARE(w.windowTitle(), QString("Quorvane 1.0"));
        QCOMPARE(w.ClientSize(), QSize(600, 440));
        QVERIFY(w.BrowseArea()->isVisible());
        QCOMPARE(w.BrowseHeight(), 150);
        QVERIFY(w.StatusBar()->isVisible());
        for (const char* bar : {"tbFile", "tbCompare", "tbBrowse"})
            QVERIFY(w.Commands().Toolbar(bar)->isVisible());
        QCOMPARE(w.frameGeometry().topLeft(), w.screen()->availableGeometry().topLeft());
        QCOMPARE(w.PanelDirectory(1), f.ProgramDir());
        QCOMPARE(w.PanelDirectory(2), f.ProgramDir());
        QCOMPARE(w.Panel(1)->Model().SortFile(), TSortFile::smExt);
        QCOMPARE(w.Panel(2)->Model().SortFile(), TSortFile::smExt);
        QVERIFY(QFile::exists(f.ProgramDir() + "teskar.ini"));
        QCOMPARE(QFileInfo(f.ProgramDir() + "teskar.ini").size(), 0); // until the first close
        for (const char* off :
             {"nCmp", "tbbCmp", "nSave1", "nSave2", "nNextdiff", "tbbPrev", "tbbSinL", "tbbSinR"})
            QVERIFY2(!w.Commands().Item(off) ? !w.Commands().Button(off)->isEnabled()
                                             : !w.Commands().Item(off)->isEnabled(),
                     off);
    }

    // The first keys go to the left list (or with no browse area to the left
    // pane), never to the file-type box, where they would change the type.
    void startFocus_data() {
        QTest::addColumn<bool>("browse");
        QTest::newRow("browse area shown") << true;
        QTest::newRow("browse area hidden") << false;
    }
    void startFocus() {
        QFETCH(bool, browse);
        TWindowFixture f;
        f.Window().SetBrowseVisible(browse);
        QVERIFY(f.Window().close());
        f.Restart();
        TFMain& w = f.Window();
        QWidget* expected = browse ? static_cast<QWidget*>(w.Panel(1)) : w.Pane(1);
        QCOMPARE(QApplication::focusWidget(), expected);
        const int type = w.Commands().TypeFileCombo()->currentIndex();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(w.Commands().TypeFileCombo()->currentIndex(), type);
        QCOMPARE(w.Commands().Item("nRefr")->isEnabled(), browse);
    }

    void oneProgramIconForEveryWindow() {
        TWindowFixture f;
        // The application's icon, drawn once per size for the splash and the
        // main window alike.
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(f.Window().windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void resizePutsTheSplitBackInTheMiddle() {
        TWindowFixture f;
        TFMain& w = f.Window();
        // The outer width counts the frame as well.
        w.resize(718 - (w.frameGeometry().width() - w.width()), 500);
        QApplication::processEvents();
        QCOMPARE(w.frameGeometry().width(), 718);
        QCOMPARE(w.LeftBrowsePanel()->width(), 359);
        QCOMPARE(w.Pane(1)->width(), 359);
        QCOMPARE(w.StatusBar()->PanelWidth(1), 299);

        // Dragging the text splitter carries the browse splitter along.
        auto* split = w.findChild<QSplitter*>("splText");
        split->setSizes({200, split->sizes().value(1) + 159});
        w.splTextMoved();
        QApplication::processEvents();
        QCOMPARE(w.LeftBrowsePanel()->width(), 200);
        QCOMPARE(w.StatusBar()->PanelWidth(1), 140);
        w.resize(w.width(), 520);
        QApplication::processEvents();
        QCOMPARE(w.Pane(1)->width(), 359);
    }

    // The split is in the middle from the first paint on, the browse area
    // shown or hidden, and stays one line when the area is shown later.
    void hiddenBrowseAreaKeepsTheSplit_data() {
        QTest::addColumn<bool>("userStore");
        QTest::addColumn<bool>("visible");
        QTest::newRow("settings file, hidden") << false << false;
        QTest::newRow("user store, hidden") << true << false;
        QTest::newRow("shown") << false << true;
    }
    void hiddenBrowseAreaKeepsTheSplit() {
        QFETCH(bool, userStore);
        QFETCH(bool, visible);
        TWindowFixture f;
        QVERIFY(f.Window().close());
        if (!userStore)
            QVERIFY(QFile::remove(UserStorePath()));
        const QString store = userStore ? UserStorePath() : f.ProgramDir() + "teskar.ini";
        QFile ini(store);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[View]\nMainWindow=0,0,760,500\nVisibleExpl=" + QByteArray(visible ? "1" : "0") +
                  "\n");
        ini.close();

        TFMain w(f.ProgramDir());
        w.SetDialogs(std::make_unique<TScriptedDialogs>());
        TPaintWidths first(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(first.Painted);
        const int half = w.frameGeometry().width() / 2;
        QCOMPARE(first.Pane, half);
        QCOMPARE(first.StatusPanel, half - w.StatusBar()->PanelWidth(0));
        QCOMPARE(w.BrowseArea()->isHidden(), !visible);

        if (!visible)
            w.nPanelFileClick();
        QApplication::processEvents();
        QCOMPARE(w.LeftBrowsePanel()->width(), half);
        QCOMPARE(w.Pane(1)->width(), half);
        QCOMPARE(w.LeftBrowsePanel()->mapTo(&w, QPoint(0, 0)).x(),
                 w.Pane(1)->mapTo(&w, QPoint(0, 0)).x());
    }

    // Status panels 0 and 1 span the left pane and panels 2 and 3 the right
    // one, the gap between 1 and 2 under the split, wherever the split is.
    void statusPanelsFollowTheSplit_data() {
        QTest::addColumn<int>("dragTo"); // left pane width; 0: as the window puts it
        QTest::newRow("middle") << 0;
        QTest::newRow("dragged") << 200;
    }
    void statusPanelsFollowTheSplit() {
        QFETCH(int, dragTo);
        TWindowFixture f;
        TFMain& w = f.Window();
        if (dragTo) {
            auto* split = w.findChild<QSplitter*>("splText");
            split->setSizes({dragTo, split->sizes().value(0) + split->sizes().value(1) - dragTo});
            w.splTextMoved();
        }
        QApplication::processEvents();
        TStatusBar* bar = w.StatusBar();
        auto x = [&](QWidget* widget, int at) { return widget->mapTo(&w, QPoint(at, 0)).x(); };
        const QRect p0 = bar->PanelGeometry(0), p1 = bar->PanelGeometry(1),
                    p2 = bar->PanelGeometry(2), p3 = bar->PanelGeometry(3);
        const int left = x(bar, 0);
        QCOMPARE(left + p0.left(), x(w.Pane(1), 0));
        QCOMPARE(left + p1.right(), x(w.Pane(1), w.Pane(1)->width() - 1));
        QCOMPARE(left + p2.left(), x(w.Pane(2), 0));
        QVERIFY(p0.right() < p1.left());
        QVERIFY(p2.right() < p3.left());
        QVERIFY(p3.right() < bar->width());
        QVERIFY(p3.width() > 0);
        for (const QRect& panel : {p0, p1, p2, p3})
            QVERIFY(panel.top() >= 0 && panel.bottom() < bar->height());
    }

    // Menus, popups, the menu bar and every control show the window's font;
    // only the text panes have their own.
    void oneFontForTheWholeWindow() {
        TWindowFixture f;
        TFMain& w = f.Window();
        const QFontInfo window(w.font());
        // The boxes' lists are made when first opened.
        for (QComboBox* box : w.findChildren<QComboBox*>()) {
            box->showPopup();
            box->hidePopup();
        }
        QStringList others;
        const QFontInfo tips(QToolTip::font());
        if (tips.family() != window.family() || tips.pointSize() != window.pointSize())
            others << QString("tooltips: %1 %2").arg(tips.family()).arg(tips.pointSize());
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            if (widget == w.Pane(1) || widget == w.Pane(2) || w.Pane(1)->isAncestorOf(widget) ||
                w.Pane(2)->isAncestorOf(widget))
                continue;
            const QFontInfo info(widget->font());
            if (info.family() != window.family() || info.pointSize() != window.pointSize())
                others << QString("%1 %2: %3 %4")
                              .arg(widget->metaObject()->className(), widget->objectName(),
                                   info.family())
                              .arg(info.pointSize());
        }
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
    }

    void viewToggles() {
        TWindowFixture f;
        TFMain& w = f.Window();
        TCommands& c = w.Commands();
        w.nPanelFileClick();
        QVERIFY(w.BrowseArea()->isHidden());
        QVERIFY(!c.Item("nPanelFile")->isChecked());
        QVERIFY(!c.Button("tbbPanelFile")->isChecked());
        QVERIFY(!c.Item("nDriv1")->isEnabled());
        QVERIFY(!c.Item("nDriv2")->isEnabled());
        w.tbbPanelFileClick();
        QVERIFY(!w.BrowseArea()->isHidden());
        QVERIFY(c.Button("tbbPanelFile")->isChecked());
        QVERIFY(c.Item("nDriv1")->isEnabled());

        w.nStatusClick();
        QVERIFY(w.StatusBar()->isHidden());
        QVERIFY(!c.Item("nStatus")->isChecked());
        w.nStatusClick();
        QVERIFY(!w.StatusBar()->isHidden());
        QVERIFY(c.Item("nStatus")->isChecked());

        c.Toolbar("tbBrowse")->hide(); // as its close box would
        QApplication::processEvents();
        QVERIFY(!c.Item("nToolbar")->isChecked());
        w.nToolbarClick();
        for (const char* bar : {"tbFile", "tbCompare", "tbBrowse"})
            QVERIFY(!c.Toolbar(bar)->isHidden());
        QVERIFY(c.Item("nToolbar")->isChecked());
    }

    void shortcutsGoToTheMenuFirst() {
        TWindowFixture f;
        TFMain& w = f.Window();
        TTextPane* pane = w.Pane(2);
        f.Focus(pane);
        // Ctrl+R is on both Open File Right and Refresh: the open comes first.
        QTest::keyClick(pane, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(f.Dialogs().OpenFolders, QStringList{w.PanelDirectory(2)});

        // Ctrl+C belongs to Compare Text, disabled here: nothing is copied.
        w.SetFileName(TSide::Right, QFile::encodeName(f.Write("r.txt", "beta\n")));
        w.LoadSide(2);
        f.Focus(pane);
        QVERIFY(!w.Commands().Item("nCmp")->isEnabled());
        QApplication::clipboard()->setText("before");
        pane->selectAll();
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QTest::keyClick(pane, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("beta"));

        // Ctrl+1 is a bookmark key, switched off.
        const QString text = pane->text();
        QTest::keyClick(pane, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(pane->text(), text);

        QSignalSpy help(&w.Commands(), &TCommands::OnHelpRequested);
        QTest::keyClick(pane, Qt::Key_F1);
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.at(0).at(0).toInt(), 10);
    }

    void ctrlCComparesWhenEnabled() {
        TWindowFixture f;
        f.LoadBoth(f.Write("l.txt", "a\nb\n"), f.Write("r.txt", "a\nc\n"));
        f.Focus(f.Window().Pane(1));
        QTest::keyClick(f.Window().Pane(1), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(f.Window().State().FCompared);
        QTest::keyClick(f.Window().Pane(1), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.Window().Pane(1)->TopLine(), 2);
    }

    void recentFiles() {
        TWindowFixture f;
        TFMain& w = f.Window();
        QVERIFY(w.Commands().Menu("pmOpenFiles")->actions().isEmpty());
        QStringList paths;
        for (int i = 0; i < 9; ++i)
            paths << f.Write(QString("f%1.txt").arg(i), "x\n");
        for (const QString& p : paths) {
            w.SetFileName(TSide::Left, QFile::encodeName(p));
            w.LoadSide(1);
        }
        QCOMPARE(w.OpenFiles().size(), 8);
        QCOMPARE(w.OpenFiles().first(), paths.last());
        QVERIFY(!w.OpenFiles().contains(paths.first()));
        QMenu* menu = w.Commands().Menu("pmOpenFiles");
        QCOMPARE(menu->actions().size(), 8);

        // The same file in another spelling moves to the top with it.
        w.AddOpenFile(QFile::encodeName(paths[4].toUpper()));
        QCOMPARE(w.OpenFiles().size(), 8);
        QCOMPARE(w.OpenFiles().first(), paths[4].toUpper());
        QCOMPARE(w.OpenFiles().count(QFile::encodeName(paths[4])), 0);

        // The right button's arrow opens the chosen entry into the right side.
        w.tbbOpenLeftDropdown(w.Commands().Button("tbbOpenRight"));
        QCOMPARE(w.OpenFilesSide(), 2);
        QAction* third = menu->actions().at(2);
        const QString chosen = w.OpenFiles().at(2);
        third->trigger();
        QCOMPARE(w.FileName(TSide::Right), chosen);
        QCOMPARE(w.OpenFiles().first(), chosen);
        QCOMPARE(menu->actions().first()->data().toString(), chosen);

        // One file in both sides is one entry; another spelling of its path
        // is another entry, since no path is normalised.
        w.SetFileName(TSide::Right, QFile::encodeName(paths[8]));
        w.LoadSide(2);
        w.SetFileName(TSide::Left, QFile::encodeName(paths[8]));
        w.LoadSide(1);
        QCOMPARE(w.OpenFiles().count(QFile::encodeName(paths[8])), 1);
        const QString dotted = f.Files() + "./f8.txt";
        w.SetFileName(TSide::Left, QFile::encodeName(dotted));
        w.LoadSide(1);
        QCOMPARE(w.OpenFiles().mid(0, 2),
                 QByteArrayList({QFile::encodeName(dotted), QFile::encodeName(paths[8])}));

        // An ampersand is kept in the path, and the menu shows the path as its
        // caption (the "&" marking the access letter, as in every menu).
        const QString amp = f.Write("a&b.txt", "y\n");
        w.SetFileName(TSide::Left, QFile::encodeName(amp));
        w.LoadSide(1);
        QCOMPARE(w.OpenFiles().first(), amp);
        QCOMPARE(menu->actions().first()->text(), amp);
        w.tbbOpenLeftDropdown(w.Commands().Button("tbbOpenLeft"));
        w.Commands().Menu("pmOpenFiles")->actions().first()->trigger();
        QCOMPARE(w.FileName(TSide::Left), amp);
        QVERIFY(f.Dialogs().Asked.isEmpty());
    }
};

QTEST_MAIN(TestWindowShell)
#include "test_window_shell.moc"
