/*
 * Drives the real menus, toolbars and keys that TCommands builds in a main window from
 * CommandTable. Handlers are bound by name, and one name can serve several controls; the test
 * handlers write "handler:sender" into FCalls, and the tests compare that log. A key goes to the
 * window first: a known shortcut is used up there, other keys reach the focused TKeyRecorder.
 * Tests that press keys or click call ShowFocused before doing so, since shortcuts and focus need
 * an active window.
 */
#include "CommandTable.h"
#include "Commands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <set>
#include <utility>

namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A focusable control that records the keys that reach it.
class TKeyRecorder : public QWidget {
public:
    // A plain QWidget takes no focus; with this policy setFocus and mouse clicks work as on a real
    // control.
    TKeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> Keys;

protected:
    // Doesn't pass the event on, so a recorded key ends here and is counted once.
    void keyPressEvent(QKeyEvent* event) override {
        // QTest presses the modifier keys on their own first.
        const int key = event->key();
        if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt)
            return;
        Keys << QKeyCombination(event->modifiers(), Qt::Key(event->key())).toCombined();
    }
};

// Keeps the order of the actions and does not filter, so menuOrder sees separators as well, by
// their object names.
QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

// Every handler the table names, bound to a log of "handler:sender".
QStringList AllHandlers() {
    // The set drops repeats, since several rows may name one handler, and hands the names back
    // sorted.
    std::set<QString> names;
    for (const TMenuRow& row : CommandTable::MenuRows())
        if (!row.Handler.empty())
            names.insert(Str(row.Handler));
    for (const TPopupRow& row : CommandTable::PopupRows())
        if (!row.OpenHandler.empty())
            names.insert(Str(row.OpenHandler));
    for (const TButtonRow& row : CommandTable::ButtonRows()) {
        if (!row.Handler.empty())
            names.insert(Str(row.Handler));
        if (!row.DropdownHandler.empty())
            names.insert(Str(row.DropdownHandler));
    }
    // This handler belongs to the toolbars and stands in no table row, so it is added by its
    // constant.
    names.insert(Str(CommandTable::kToolbarVisibleHandler));
    return {names.begin(), names.end()};
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> FWindow;
    // Both pointers are set anew by init and belong to the window's lifetime; after cleanup they
    // must not be used.
    TCommands* FCommands = nullptr;
    TKeyRecorder* FFocus = nullptr;
    QStringList FCalls;

    void BindAll() {
        // The toolbar handler stays unbound, so toolbars that come up with the window leave no
        // entries in FCalls. The lambda copies the name, because the loop variable is gone by the
        // time a handler runs.
        for (const QString& handler : AllHandlers())
            if (handler != Str(CommandTable::kToolbarVisibleHandler))
                FCommands->Bind(handler, [this, handler](QObject* sender) {
                    FCalls << handler + ':' + sender->objectName();
                });
    }
    // The order matters: hasFocus() is true only in the active window, so the window is shown and
    // activated before the focus is set and waited for. A failing check in here returns to the
    // test, which then runs on.
    void ShowFocused() {
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        FFocus->setFocus();
        QTRY_VERIFY(FFocus->hasFocus());
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so enabled and
    // checked states changed by one row do not reach the next.
    void init() {
        FWindow = std::make_unique<QMainWindow>();
        FCommands = new TCommands(FWindow.get());
        FFocus = new TKeyRecorder;
        FFocus->setObjectName("focus");
        FWindow->setCentralWidget(FFocus);
        FWindow->resize(700, 400);
        FCalls.clear();
    }
    void cleanup() { FWindow.reset(); }

    void menuItems_data();
    void menuItems();
    void folderOptionItems_data();
    void folderOptionItems();
    void menuOrder_data();
    void menuOrder();
    void handlerNames();
    void buttons_data();
    void buttons();
    void toolbars();
    void typeFileBox();
    void oneHandlerManyControls();
    void shortcuts_data();
    void shortcuts();
    void ctrlCNeverCopiesCtrlInsDoes();
    void keysOfOtherWindowsPassBy();
    void f1OpensHelp();
    void f1OnHighlightedItem_data();
    void f1OnHighlightedItem();
    void splitButtonRunsDropdownBeforeMenu();
    void sortButtonOpensMenuAfterPopupHandler();
    void sortButtonShowsItsArrow();
    void checkStateIsLeftToHandler();
    void unboundControlsStayDisabled();
    void runtimeItems();
    void toolbarVisibilityReachesHandler();
    void translationWalk();
    void translate();
};

void TestCommands::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("help");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("handler");

    // The values have to be streamed in the order of the addColumn calls above. Each const char*
    // is stored as a QString, which is why the columns have that type.
    auto row = [](const char* name, const char* holder, const char* caption, const char* shortcut,
                  const char* key, int help, bool enabled, bool checked, bool radio, int tag,
                  const char* handler) {
        QTest::newRow(name) << name << holder << caption << shortcut << key << help << enabled
                            << checked << radio << tag << handler;
    };
    row("nFile", "MainMenu1", "&File", "", "0001", 0, true, false, false, 0, "");
    row("nOpenL", "nFile", "Open File Left", "Ctrl+L", "0007", 14, true, false, false, 0,
        "tbbOpenLeftClick");
    row("nOpenR", "nFile", "Open File Right", "Ctrl+R", "0008", 14, true, false, false, 0,
        "tbbOpenRightClick");
    // The saving items and the one for the differences start disabled. Their buttons on the
    // toolbar keep a state of their own, see buttons_data.
    row("nSave2", "nFile", "Save Right text", "", "0010", 19, false, false, false, 0,
        "nSave2Click");
    row("nSaveDiff", "nFile", "Save Differences As\u2026", "", "0001", 30, false, false, false, 0,
        "nSaveDiffClick");
    row("nExit", "nFile", "&Exit", "Alt+F4", "0011", 0, true, false, false, 0, "nExitClick");
    row("nPrevDiff", "Edit1", "Previous difference", "Ctrl+P", "0033", 0, false, false, false, 0,
        "nPrevDiffClick");
    row("nSincronize", "Edit1", "&Synchronize", "Ctrl+S", "0021", 17, true, false, false, 0,
        "nSincronizeClick");
    row("nAgFind", "Edit1", "Find &Next", "F3", "0028", 18, true, false, false, 0, "nAgFindClick");
    row("nPanelFile", "nView", "Browse", "Ctrl+O", "0016", 0, true, true, false, 0,
        "nPanelFileClick");
    row("nStatus", "nView", "Status Bar", "", "0030", 0, true, true, false, 0, "nStatusClick");
    row("nTransl", "nView", "&Coding", "F8", "0018", 0, true, false, false, 0, "nTranslClick");
    row("nLang", "nView", "Interface Language", "", "", 0, true, false, false, 0, "");
    // Shows the same Ctrl+R as nOpenR. The text is only a label here; which of the two the key
    // runs is tested in shortcuts.
    row("nRefr", "nView", "&Refresh", "Ctrl+R", "0015", 15, true, false, false, 0, "nRefrClick");
    row("nSort", "nView", "&Sort Modes", "", "0014", 15, true, false, false, 0, "nSortClick");
    // The sort items share the handler srtNoneClick and differ in their tag, which the handler
    // reads from its sender: 2 for the date, 4 for the extension, 5 for the size, 0 for unsorted.
    row("msDate", "nSort", "Modification time", "", "0052", 0, true, false, true, 2,
        "srtNoneClick");
    row("msNone", "nSort", "Unsorted", "", "0054", 0, true, false, true, 0, "srtNoneClick");
    row("nDriv2", "nNavig", "Change &Right drive", "Alt+F2", "0013", 15, true, false, false, 0,
        "nDriv2Click");
    row("nCmp", "nTool", "Compare Text", "Ctrl+C", "0020", 16, false, false, false, 0, "nCmpClick");
    row("N3", "nHelp", "&Contents", "F1", "0023", 0, true, false, false, 0, "N3Click");
    row("N6", "nHelp", "E-&mail to Author", "", "0025", 0, true, false, false, 0, "N6Click");
    row("srtSize", "pmSort", "&Size", "", "0053", 0, true, false, true, 5, "srtNoneClick");
    row("mt2Copy", "pmText2", "&Copy", "", "0060", 0, true, false, false, 0, "mt2CopyClick");
    row("mtTrans", "pmText1", "Coding", "", "0063", 0, true, false, false, 0, "nTranslClick");
    row("nSaveAs1", "pmText1", "Save &As...", "", "", 0, true, false, false, 0, "nSaveAs1Click");
    row("mtSave", "pmText1", "Save &Text", "", "0064", 0, true, false, false, 0, "nSave1Click");
    row("N19", "pmFile", "&Open", "", "0070", 0, true, false, false, 0, "N19Click");
    // Opens a submenu and has no handler, while nSort with the same text key 0014 has both a
    // submenu and a handler.
    row("N29", "pmFile", "&Sort modes", "", "0014", 0, true, false, false, 0, "");
    row("N32", "N29", "&Extension", "", "0051", 0, true, false, true, 4, "srtNoneClick");
    row("pfUpFolder", "pmFile", "&Up One Level", "", "0071", 0, true, false, false, 0,
        "tbbUpFolderClick");
}

void TestCommands::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, holder);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, key);
    QFETCH(int, help);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, radio);
    QFETCH(int, tag);
    QFETCH(QString, handler);

    QAction* item = FCommands->Item(name);
    QVERIFY(item);
    QCOMPARE(item->objectName(), name);
    // MainMenu1 stands for the menu bar, which is a QMenuBar and cannot be had from Menu().
    const QList<QAction*> siblings = holder == "MainMenu1" ? FCommands->MenuBar()->actions()
                                                           : FCommands->Menu(holder)->actions();
    QVERIFY(siblings.contains(item));
    QCOMPARE(FCommands->Caption(item), caption);
    // The shortcut is part of the text, after a tab: "Open File Left\tCtrl+L". QMenu draws what
    // follows the tab in the shortcut column.
    QCOMPARE(item->text(), shortcut.isEmpty() ? caption : caption + '\t' + shortcut);
    QCOMPARE(FCommands->ShortcutText(item), shortcut);
    QVERIFY(item->shortcut().isEmpty()); // Qt must not see the shortcut
    QCOMPARE(FCommands->TextKey(item), key);
    QCOMPARE(FCommands->HelpContext(item), help);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isChecked(), checked);
    // Holds for the rows listed here, where a check item starts checked. Check items that start
    // off would break it and are tested in folderOptionItems.
    QCOMPARE(item->isCheckable(), checked || radio);
    QCOMPARE(item->actionGroup() != nullptr, radio);
    if (radio)
        QVERIFY(item->actionGroup()->isExclusive());
    QCOMPARE(FCommands->Tag(item), tag);
    QCOMPARE(FCommands->Handler(item), handler);
    // Checked for each row, so the default item of pmFile is N19 and none of the others listed.
    QCOMPARE(FCommands->Menu("pmFile")->defaultAction() == item, name == "N19");
}

// Options of a later feature: check items, off at first, their captions in
// a language file section of their own, no key of their own.
void TestCommands::folderOptionItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("handler");
    QTest::newRow("contents") << "nCmpFoldContents"
                              << "Compare File Contents"
                              << "0001"
                              << "nCmpFoldContentsClick";
    QTest::newRow("subfolders") << "nCmpFoldSubfolders"
                                << "Include Subfolders"
                                << "0002"
                                << "nCmpFoldSubfoldersClick";
}

void TestCommands::folderOptionItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, handler);
    QAction* item = FCommands->Item(name);
    QVERIFY(item);
    QVERIFY(FCommands->Menu("nTool")->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(FCommands->ShortcutText(item), QString());
    QCOMPARE(FCommands->TextKey(item), key);
    // Keys are unique only within a section: 0001 in FolderCompare and 0001 in Menu are different
    // texts. The plain nCmpFold item beside these two stays in Menu.
    QCOMPARE(FCommands->TextSection(item), QString("FolderCompare"));
    QCOMPARE(FCommands->TextSection(FCommands->Item("nCmpFold")), QString("Menu"));
    QCOMPARE(FCommands->HelpContext(item), 15);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(item->isEnabled());
    QCOMPARE(FCommands->Handler(item), handler);
}

void TestCommands::menuOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("names");
    QTest::newRow("menu bar") << "MainMenu1"
                              << "nFile Edit1 nView nNavig nTool nHelp";
    QTest::newRow("nFile") << "nFile"
                           << "nOpenL nOpenR N2 nSave1 nSave2 nSaveDiff N9 nExit";
    QTest::newRow("Edit1") << "Edit1"
                           << "nNextdiff nPrevDiff N13 nSincronize N1 nDelFile N8 nFind nAgFind";
    QTest::newRow("nView") << "nView"
                           << "nPanelFile nToolbar nStatus N11 nFont nTransl nShowChanges "
                              "nLineNumbers N12 nLang N17 nRefr nSort";
    QTest::newRow("nSort") << "nSort"
                           << "msName msExt msDate msSize N28 msNone";
    QTest::newRow("nNavig") << "nNavig"
                            << "nUpLevel N10 nDriv1 nDriv2";
    QTest::newRow("nTool") << "nTool"
                           << "nCmp nCmpCurrent nFirstDiff nIgnoreCase nIgnoreSpace N14 nCmpFold "
                              "nCmpFoldContents "
                              "nCmpFoldSubfolders";
    QTest::newRow("nHelp") << "nHelp"
                           << "N3 N4 N5 N6 N7 nAbout";
    QTest::newRow("pmSort") << "pmSort"
                            << "srtName srtExt srtDate srtSize N30 srtNone";
    QTest::newRow("pmText1") << "pmText1"
                             << "mtCopy mtSelAll N24 mtFont mtTrans N21 nSaveAs1 mtSave";
    QTest::newRow("pmText2") << "pmText2"
                             << "mt2Copy mt2SelAll MenuItem3 mt2Font mt2Trans MenuItem6 nSaveAs2 "
                                "mt2Save";
    QTest::newRow("pmFile") << "pmFile"
                            << "N19 N23 N29 pfUpFolder";
    QTest::newRow("N29") << "N29"
                         << "N31 N32 N33 N34 N35 N36";
    // These two menus start empty and are filled while the program runs, see runtimeItems.
    QTest::newRow("pmOpenFiles") << "pmOpenFiles"
                                 << "";
    QTest::newRow("nLang") << "nLang"
                           << "";
}

void TestCommands::menuOrder() {
    QFETCH(QString, menu);
    QFETCH(QString, names);
    const QList<QAction*> actions =
        menu == "MainMenu1" ? FCommands->MenuBar()->actions() : FCommands->Menu(menu)->actions();
    // SkipEmptyParts turns "" into an empty list; otherwise it would give one empty name, and the
    // empty menus could not match.
    QCOMPARE(Names(actions), names.split(' ', Qt::SkipEmptyParts));
}

void TestCommands::handlerNames() {
    // The full list of handler names, written out by hand. A handler that is added, dropped or
    // renamed in the table has to be changed here too, or the comparison fails.
    const QStringList expected = {
        "N19Click",
        "N3Click",
        "N5Click",
        "N6Click",
        "OpenFileMenuClick" /* bound by the recent-files menu, not the table */,
        "cbTypeFileChange",
        "mt2CopyClick",
        "mt2SelAllClick",
        "mtCopyClick",
        "mtSelAllClick",
        "nAboutClick",
        "nAgFindClick",
        "nCmpClick",
        "nCmpCurrentClick",
        "nCmpFoldClick",
        "nCmpFoldContentsClick",
        "nCmpFoldSubfoldersClick",
        "nDelFileClick",
        "nDriv1Click",
        "nDriv2Click",
        "nExitClick",
        "nFindClick",
        "nFirstDiffClick",
        "nFontClick",
        "nIgnoreCaseClick",
        "nIgnoreSpaceClick",
        "nLineNumbersClick",
        "nNextdiffClick",
        "nPanelFileClick",
        "nPrevDiffClick",
        "nRefrClick",
        "nSave1Click",
        "nSave2Click",
        "nSaveAs1Click",
        "nSaveAs2Click",
        "nSaveDiffClick",
        "nShowChangesClick",
        "nSincronizeClick",
        "nSortClick",
        "nStatusClick",
        "nToolbarClick",
        "nTranslClick",
        "pmSortPopup",
        "pmText1Popup",
        "pmText2Popup",
        "srtNoneClick",
        "tbFileVisibleChanged",
        "tbbOpenLeftClick",
        "tbbOpenLeftDropdown",
        "tbbOpenRightClick",
        "tbbPanelFileClick",
        "tbbReLoadClick",
        "tbbSinLClick",
        "tbbSinRClick",
        "tbbUpFolderClick",
    };
    QStringList tableNames = AllHandlers();
    // Added because the expected list has it and the table does not. Both lists are then sorted by
    // the same rule, so the order in which they are written does not matter.
    tableNames << "OpenFileMenuClick";
    tableNames.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(tableNames, sorted);
}

void TestCommands::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("popup"); // -1: no menu
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("toggle");

    auto row = [](const char* name, const char* toolbar, int tag, const char* hint,
                  const char* handler, bool enabled, int width, int popup, const char* menu,
                  bool toggle) {
        QTest::newRow(name) << name << toolbar << tag << hint << handler << enabled << width
                            << popup << menu << toggle;
    };
    // The popup modes go into an int column, since -1 has to stand for a button without a menu.
    const int split = QToolButton::MenuButtonPopup;
    const int whole = QToolButton::InstantPopup;
    // Both open buttons are split: the main part runs the handler, the arrow opens pmOpenFiles,
    // which they share. Their tags 1 and 2 tell them apart in a shared handler.
    row("tbbOpenLeft", "tbFile", 1, "Open file left", "tbbOpenLeftClick", true, 40, split,
        "pmOpenFiles", false);
    row("tbbOpenRight", "tbFile", 2, "Open file right", "tbbOpenRightClick", true, 40, split,
        "pmOpenFiles", false);
    row("tbbTransl", "tbFile", 3, "Coding", "nTranslClick", true, 26, -1, "", false);
    row("tbbAgFind", "tbFile", 16, "Find next", "nAgFindClick", true, 26, -1, "", false);
    row("tbbCmp", "tbCompare", 6, "Compare text", "nCmpClick", false, 26, -1, "", false);
    row("tbbPrev", "tbCompare", 20, "Previous difference", "nPrevDiffClick", false, 26, -1, "",
        false);
    row("tbbSinL", "tbCompare", 7, "Synchronize right", "tbbSinLClick", true, 26, -1, "", false);
    // Starts enabled although the menu item nSave2 with the same handler starts disabled. The
    // state is kept per control, not per handler.
    row("tbbSave2", "tbCompare", 10, "Save right text", "nSave2Click", true, 26, -1, "", false);
    // Has no handler because InstantPopup opens the menu wherever the button is clicked.
    row("tbbSort", "tbBrowse", 12, "Sort modes", "", true, 35, whole, "pmSort", false);
    row("tbbDelFile", "tbBrowse", 18, "Delete", "nDelFileClick", true, 26, -1, "", false);
    row("tbbPanelFile", "tbBrowse", 14, "Browse", "tbbPanelFileClick", true, 26, -1, "", true);
}

void TestCommands::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, toolbar);
    QFETCH(int, tag);
    QFETCH(QString, hint);
    QFETCH(QString, handler);
    QFETCH(bool, enabled);
    QFETCH(int, width);
    QFETCH(int, popup);
    QFETCH(QString, menu);
    QFETCH(bool, toggle);

    QAction* action = FCommands->Button(name);
    QToolButton* button = FCommands->ButtonWidget(name);
    QVERIFY(action && button);
    QCOMPARE(button->defaultAction(), action);
    QCOMPARE(button->parentWidget(), FCommands->Toolbar(toolbar));
    QCOMPARE(FCommands->Tag(action), tag);
    // The tag can be asked of the action and of the widget, and both give the same number.
    QCOMPARE(FCommands->Tag(button), tag);
    QCOMPARE(action->toolTip(), hint);
    QCOMPARE(FCommands->Handler(action), handler);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(button->width(), width);
    QCOMPARE(button->height(), CommandTable::kButtonHeight);
    // A click must not take the focus from the pane that the command works on.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!action->icon().isNull());
    QCOMPARE(action->isCheckable(), toggle);
    // Qt must not know the shortcut here either, or the key would be handled twice.
    QVERIFY(action->shortcut().isEmpty());
    if (popup < 0) {
        QVERIFY(!button->menu());
    } else {
        QCOMPARE(int(button->popupMode()), popup);
        QCOMPARE(button->menu(), FCommands->Menu(menu));
        // The arrow has its designed width: 12 on the open buttons, 7 on the sort button.
        QStyleOptionToolButton option;
        // The option is filled by hand, as a button would do it for painting, because the style is
        // asked directly. The features tell it whether the arrow is a separate part or belongs to
        // the whole button.
        option.initFrom(button);
        option.features = QStyleOptionToolButton::HasMenu;
        if (popup == QToolButton::MenuButtonPopup)
            option.features |= QStyleOptionToolButton::MenuButtonPopup;
        QCOMPARE(button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button),
                 popup == QToolButton::MenuButtonPopup ? 12 : 7);
        if (popup == QToolButton::MenuButtonPopup) {
            option.rect = button->rect();
            // The metric is only a number; this asks where the style really puts the arrow part,
            // which is also where a click counts as one on the arrow. Both answers have to be 12.
            option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
            QCOMPARE(button->style()
                         ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu,
                                          button)
                         .width(),
                     12);
        }
    }
}

void TestCommands::toolbars() {
    // Positions are valid only after the window has been shown and laid out, and the x and y
    // checks below depend on them.
    ShowFocused();
    const QStringList names = {"tbFile", "tbCompare", "tbBrowse"};
    const QStringList titles = {"File Compare", "Sinchronize Files", "Browse"};
    const QStringList contents = {
        "tbbOpenLeft tbbOpenRight cbTypeFile tbbFont tbbTransl tbbReLoad tbbFind tbbAgFind",
        "tbbCmp tbbNext tbbPrev tbbSinL tbbSinR tbbSave1 tbbSave2",
        "tbbUpFolder tbbRefrFold tbbSort tbbDelFile separator tbbCmpFold tbbPanelFile",
    };
    QStringList inTopArea;
    for (QToolBar* toolbar : FWindow->findChildren<QToolBar*>())
        if (FWindow->toolBarArea(toolbar) == Qt::TopToolBarArea)
            inTopArea << toolbar->objectName();
        else
            QFAIL("a toolbar outside the top area");
    QCOMPARE(inTopArea.size(), 3);
    // Starts below zero, so the first toolbar may stand at x 0. After that each one has to begin
    // further right than the one before.
    int left = -1;
    for (int i = 0; i < names.size(); ++i) {
        QToolBar* toolbar = FCommands->Toolbar(names[i]);
        QVERIFY(toolbar);
        QCOMPARE(toolbar->windowTitle(), titles[i]);
        QVERIFY(toolbar->isMovable() && toolbar->isFloatable());
        QVERIFY(toolbar->isAreaAllowed(Qt::BottomToolBarArea));
        QVERIFY(!FWindow->toolBarBreak(toolbar));
        // One row, in table order.
        QCOMPARE(toolbar->y(), FCommands->Toolbar(names[0])->y());
        QVERIFY(toolbar->x() > left);
        left = toolbar->x();
        QStringList inside;
        for (QAction* action : toolbar->actions()) {
            QWidget* widget = toolbar->widgetForAction(action);
            // A separator is written as a word, since its widget carries no useful name. The type
            // box shows up as "cbTypeFile" because the name is taken from the widget and not from
            // the action.
            inside << (action->isSeparator() ? QString("separator") : widget->objectName());
        }
        QCOMPARE(inside.join(' '), contents[i]);
    }
}

void TestCommands::typeFileBox() {
    BindAll();
    QComboBox* box = FCommands->TypeFileCombo();
    QVERIFY(box);
    QCOMPARE(box->objectName(), "cbTypeFile");
    QCOMPARE(box->parentWidget(), FCommands->Toolbar("tbFile"));
    QVERIFY(!box->isEditable());
    QCOMPARE(box->width(), 100);
    QCOMPARE(box->maxVisibleItems(), 9);
    QCOMPARE(box->toolTip(), "Type files");
    // Nothing is chosen at the start, which is different from entry 0, "(none)".
    QCOMPARE(box->currentIndex(), -1);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    QCOMPARE(entries, QStringList({"(none)", "Pascal", "C++", "HTML", "SQL", "BAT", "INI", "Text",
                                   "Assembly"}));
    // The handler listens to activated, which QComboBox raises for a user's choice.
    // setCurrentIndex raises currentIndexChanged instead, so the program can follow a file's type
    // without starting the handler.
    box->setCurrentIndex(2); // set by the program: no change event
    QVERIFY(FCalls.isEmpty());
    box->setCurrentIndex(3);
    emit box->activated(3); // what a user's pick raises
    QCOMPARE(FCalls, QStringList({"cbTypeFileChange:cbTypeFile"}));
}

void TestCommands::oneHandlerManyControls() {
    BindAll();
    ShowFocused();
    // Binding the one name nFontClick has reached three menu items and a button. The sender's name
    // in the log tells which of them was used.
    for (const char* item : {"nFont", "mtFont", "mt2Font"})
        FCommands->Item(item)->trigger();
    QTest::mouseClick(FCommands->ButtonWidget("tbbFont"), Qt::LeftButton);
    QCOMPARE(FCalls, QStringList({"nFontClick:nFont", "nFontClick:mtFont", "nFontClick:mt2Font",
                                  "nFontClick:tbbFont"}));
    // A button has its own state, apart from the menu item of the same command.
    FCommands->Item("nCmp")->setEnabled(true);
    QVERIFY(!FCommands->Button("tbbCmp")->isEnabled());
    // A button takes no focus, so the focused control keeps it.
    QVERIFY(FFocus->hasFocus());
}

void TestCommands::shortcuts_data() {
    QTest::addColumn<int>("keys");
    // Names of items to switch on or off before the key is pressed, separated by blanks. "call" is
    // the one entry expected in the log, and "passes" says whether the focused control gets the
    // key.
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("disable");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("passes");

    const auto ctrl = Qt::ControlModifier;
    // Two items show Ctrl+R. Exactly one call is expected, from nOpenR, so the key must not run
    // nRefr as well.
    QTest::newRow("Ctrl+R opens right, never refreshes")
        << QKeyCombination(ctrl, Qt::Key_R).toCombined() << ""
        << ""
        << "tbbOpenRightClick:nOpenR" << false;
    // nCmp starts disabled, as it does in the table, so this row has to switch it on first.
    QTest::newRow("Ctrl+C compares when enabled")
        << QKeyCombination(ctrl, Qt::Key_C).toCombined() << "nCmp"
        << ""
        << "nCmpClick:nCmp" << false;
    // No handler runs and the focused control gets nothing either. In an editor the key would
    // otherwise copy the selection.
    QTest::newRow("Ctrl+C disabled is used up")
        << QKeyCombination(ctrl, Qt::Key_C).toCombined() << ""
        << ""
        << "" << false;
    // The item itself is enabled, but the menu that holds it is not, and that is enough to stop
    // the shortcut. The key is used up all the same.
    QTest::newRow("Ctrl+C with Tools disabled")
        << QKeyCombination(ctrl, Qt::Key_C).toCombined() << "nCmp"
        << "nTool"
        << "" << false;
    QTest::newRow("Ctrl+N disabled is used up")
        << QKeyCombination(ctrl, Qt::Key_N).toCombined() << ""
        << ""
        << "" << false;
    QTest::newRow("Ctrl+N next difference")
        << QKeyCombination(ctrl, Qt::Key_N).toCombined() << "nNextdiff"
        << ""
        << "nNextdiffClick:nNextdiff" << false;
    QTest::newRow("Ctrl+O browse") << QKeyCombination(ctrl, Qt::Key_O).toCombined() << ""
                                   << ""
                                   << "nPanelFileClick:nPanelFile" << false;
    QTest::newRow("F3") << QKeyCombination(Qt::Key_F3).toCombined() << ""
                        << ""
                        << "nAgFindClick:nAgFind" << false;
    QTest::newRow("F8") << QKeyCombination(Qt::Key_F8).toCombined() << ""
                        << ""
                        << "nTranslClick:nTransl" << false;
    QTest::newRow("Alt+F4") << QKeyCombination(Qt::AltModifier, Qt::Key_F4).toCombined() << ""
                            << ""
                            << "nExitClick:nExit" << false;
    QTest::newRow("Alt+F2") << QKeyCombination(Qt::AltModifier, Qt::Key_F2).toCombined() << ""
                            << ""
                            << "nDriv2Click:nDriv2" << false;
    QTest::newRow("Ctrl+D") << QKeyCombination(ctrl, Qt::Key_D).toCombined() << ""
                            << ""
                            << "nCmpFoldClick:nCmpFold" << false;
    QTest::newRow("Ctrl+1 passes") << QKeyCombination(ctrl, Qt::Key_1).toCombined() << ""
                                   << ""
                                   << "" << true;
    // The modifiers have to match exactly: an added Shift makes it a different key, and it goes
    // through to the control.
    QTest::newRow("Ctrl+Shift+R passes")
        << QKeyCombination(ctrl | Qt::ShiftModifier, Qt::Key_R).toCombined() << ""
        << ""
        << "" << true;
    // Left to the control, since this is the key that copies in an editor, see
    // ctrlCNeverCopiesCtrlInsDoes.
    QTest::newRow("Ctrl+Ins passes") << QKeyCombination(ctrl, Qt::Key_Insert).toCombined() << ""
                                     << ""
                                     << "" << true;
    QTest::newRow("plain R passes") << QKeyCombination(Qt::Key_R).toCombined() << ""
                                    << ""
                                    << "" << true;
}

void TestCommands::shortcuts() {
    QFETCH(int, keys);
    const QKeyCombination key = QKeyCombination::fromCombined(keys);
    QFETCH(QString, enable);
    QFETCH(QString, disable);
    QFETCH(QString, call);
    QFETCH(bool, passes);

    BindAll();
    // Enabling comes before disabling, so a row can switch an item on and then the menu above it
    // off.
    for (const QString& name : enable.split(' ', Qt::SkipEmptyParts))
        FCommands->Item(name)->setEnabled(true);
    for (const QString& name : disable.split(' ', Qt::SkipEmptyParts))
        FCommands->Item(name)->setEnabled(false);
    ShowFocused();
    // nPanelFile is a check item, and Ctrl+O runs its handler. The mark is compared before and
    // after, because running the command must not flip it; that is left to the handler.
    const bool checkedBefore = FCommands->Item("nPanelFile")->isChecked();

    QTest::keyClick(FFocus, key.key(), key.keyboardModifiers());
    QCOMPARE(FCalls, call.isEmpty() ? QStringList() : QStringList({call}));
    // Counts the keys that arrived, so a key that runs a command and also reaches the control
    // would fail here.
    QCOMPARE(FFocus->Keys.size(), passes ? 1 : 0);
    QCOMPARE(FCommands->Item("nPanelFile")->isChecked(), checkedBefore);
}

void TestCommands::ctrlCNeverCopiesCtrlInsDoes() {
    BindAll();
    auto* editor = new QsciScintilla;
    // Takes the place of FFocus, which the window gives up for deletion, so this test uses only
    // the editor from here on.
    FWindow->setCentralWidget(editor);
    editor->setText("alpha beta");
    editor->setReadOnly(true);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    editor->selectAll();
    // A known text that neither key can produce by itself; if it is still there, nothing was
    // copied.
    QApplication::clipboard()->setText("untouched");

    // nCmp is disabled at this point. QScintilla has its own Ctrl+C for copying, so the key has to
    // be used up before the editor sees it, although no command runs.
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "untouched");
    QVERIFY(FCalls.isEmpty());

    QTest::keyClick(editor, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "alpha beta");
    QVERIFY(FCalls.isEmpty());

    // Once more with the command enabled. The clipboard is set back first, because Ctrl+Ins has
    // just put "alpha beta" there.
    FCommands->Item("nCmp")->setEnabled(true);
    QApplication::clipboard()->setText("untouched");
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(FCalls, QStringList({"nCmpClick:nCmp"}));
    QCOMPARE(QApplication::clipboard()->text(), "untouched");
}

void TestCommands::keysOfOtherWindowsPassBy() {
    BindAll();
    ShowFocused();
    // A window of its own, outside FWindow. Ctrl+R has to arrive there as an ordinary key, which
    // shows that the shortcuts belong to the main window and not to the application.
    TKeyRecorder other;
    other.show();
    QTest::keyClick(&other, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(FCalls.isEmpty());
    QCOMPARE(other.Keys.size(), 1);
}

void TestCommands::f1OpensHelp() {
    ShowFocused();
    QSignalSpy help(FCommands, &TCommands::OnHelpRequested);
    QTest::keyClick(FFocus, Qt::Key_F1);
    QCOMPARE(help.size(), 1);
    // The Help item has no topic of its own, its context is 0, and so the general topic 10 is
    // sent.
    QCOMPARE(help.at(0).at(0).toInt(), 10);
    QVERIFY(FFocus->Keys.isEmpty());

    // Whoever builds the help viewer may take over the menu item.
    int ran = 0;
    // Binding the name again replaces the handler that was there from the start. The signal count
    // therefore stays at 1 after the second F1; a second handler beside the old one would raise it
    // to 2.
    FCommands->Bind("N3Click", [&](QObject*) { ++ran; });
    QTest::keyClick(FFocus, Qt::Key_F1);
    QCOMPARE(ran, 1);
    QCOMPARE(help.size(), 1);
}

void TestCommands::f1OnHighlightedItem_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("context");
    QTest::newRow("own topic") << "nFile"
                               << "nOpenL" << 14;
    // nExit has context 0 and so does nFile above it, which leaves the general topic 10.
    QTest::newRow("no topic, none above") << "nFile"
                                          << "nExit" << 10;
    // msName has no topic of its own, so the search goes up to nSort, the item that opens this
    // menu, and finds 15.
    QTest::newRow("topic of the submenu above") << "nSort"
                                                << "msName" << 15;
    QTest::newRow("help menu") << "nHelp"
                               << "N5" << 10;
    QTest::newRow("pane popup") << "pmText1"
                                << "mtCopy" << 10;
    // Without a highlighted item the search starts at the item that opens the menu, so it gives 15
    // here too.
    QTest::newRow("nothing highlighted") << "nSort"
                                         << "" << 15;
}

void TestCommands::f1OnHighlightedItem() {
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, context);
    ShowFocused();
    QSignalSpy help(FCommands, &TCommands::OnHelpRequested);
    QMenu* open = FCommands->Menu(menu);
    // popup() returns at once, where exec() would keep the test waiting until the menu was closed.
    open->popup(FWindow->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(open->isVisible());
    if (!item.isEmpty())
        open->setActiveAction(FCommands->Item(item));
    // The key goes to the menu, not to FFocus, as an open menu has the keyboard. The help request
    // also has to close the menu, which the last line waits for.
    QTest::keyClick(open, Qt::Key_F1);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), context);
    QTRY_VERIFY(!open->isVisible());
}

void TestCommands::splitButtonRunsDropdownBeforeMenu() {
    BindAll();
    ShowFocused();
    QMenu* menu = FCommands->Menu("pmOpenFiles");
    // Replaces the handler bound by BindAll. The table has just this one dropdown handler for both
    // open buttons, so the tag has to tell them apart: 1 for left, 2 for right.
    FCommands->Bind("tbbOpenLeftDropdown", [&](QObject* sender) {
        FCalls << "dropdown " + QString::number(FCommands->Tag(sender));
    });
    connect(menu, &QMenu::aboutToShow, this, [&] {
        FCalls << "menu";
        // A click on the arrow does not return until the menu is closed. The timer fires inside
        // the menu's own event loop and closes it; without it the test would hang here.
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    for (const char* name : {"tbbOpenLeft", "tbbOpenRight"}) {
        QToolButton* button = FCommands->ButtonWidget(name);
        // The button is 40 wide and the arrow takes the last 12 pixels, from x 28. The first click
        // at x 37 is on the arrow, the second at x 8 on the main part.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, 12));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 12));
    }
    // For each button the dropdown handler comes before the menu, so it can fill the menu in time.
    // The click on the main part adds only its own entry and opens no menu.
    QCOMPARE(FCalls, QStringList({"dropdown 1", "menu", "tbbOpenLeftClick:tbbOpenLeft",
                                  "dropdown 2", "menu", "tbbOpenRightClick:tbbOpenRight"}));
    QVERIFY(FFocus->hasFocus());
}

void TestCommands::sortButtonOpensMenuAfterPopupHandler() {
    ShowFocused();
    QMenu* menu = FCommands->Menu("pmSort");
    FCommands->Bind("pmSortPopup", [&](QObject* sender) {
        // The sender is the menu pmSort, not the button, so the handler is tied to the menu's
        // opening, whatever opens it.
        FCalls << "pmSortPopup:" + sender->objectName();
        FCommands->Item("srtExt")->setChecked(true);
    });
    connect(menu, &QMenu::aboutToShow, this, [&] {
        // Logs the mark as the menu finds it: the 1 expected below means that the popup handler
        // has already run, and the menu appears with the right item marked.
        FCalls << QString("menu, srtExt checked: %1").arg(FCommands->Item("srtExt")->isChecked());
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    // The button is 35 wide and its arrow strip begins at x 28, so this click at x 6 is well away
    // from the arrow and must open the menu all the same.
    QTest::mouseClick(FCommands->ButtonWidget("tbbSort"), Qt::LeftButton, {}, QPoint(6, 12));
    QCOMPARE(FCalls, QStringList({"pmSortPopup:pmSort", "menu, srtExt checked: 1"}));
}

void TestCommands::sortButtonShowsItsArrow() {
    // The button opens its menu from anywhere on it; its arrow strip at the
    // right end still shows a drop-down arrow, beside the picture.
    ShowFocused();
    QToolButton* button = FCommands->ButtonWidget("tbbSort");
    const QImage image = button->grab().toImage();
    // The picture is in device pixels and the button's size in logical ones, so each coordinate is
    // multiplied by this ratio before a pixel is read.
    const qreal scale = image.devicePixelRatio();
    const int arrow = 7;
    // Counts dark pixels between two columns, in a band 8 pixels high around the middle of the
    // button. The band leaves out the upper and lower border, which could be dark themselves.
    auto darkIn = [&](int left, int right) {
        int dark = 0;
        for (int y = int((button->height() / 2 - 4) * scale);
             y < int((button->height() / 2 + 4) * scale); ++y)
            for (int x = int(left * scale); x < int(right * scale); ++x)
                if (qGray(image.pixel(x, y)) < 110)
                    ++dark;
        return dark;
    };
    // With a width of 35 the strip covers the columns 28 to 34, and some of the arrow has to be
    // dark there. The check below takes the columns 26 and 27, which have to stay empty.
    QVERIFY(darkIn(button->width() - arrow, button->width()) > 0);
    // The picture keeps clear of the strip.
    QVERIFY(darkIn(button->width() - arrow - 2, button->width() - arrow) == 0);
}

void TestCommands::checkStateIsLeftToHandler() {
    QList<bool> seen;
    // Qt flips a checkable action before it signals the click. The handlers note what they see,
    // and the expected value is the state from before the click, so that flip has to be undone
    // before a handler runs.
    FCommands->Bind("nToolbarClick",
                    [&](QObject*) { seen << FCommands->Item("nToolbar")->isChecked(); });
    FCommands->Bind("tbbPanelFileClick",
                    [&](QObject*) { seen << FCommands->Button("tbbPanelFile")->isChecked(); });
    FCommands->Bind("srtNoneClick", [&](QObject* sender) {
        seen << FCommands->Item("srtName")->isChecked();
        FCalls << QString::number(FCommands->Tag(sender));
    });
    // Stands in for the program, which marks the current sort mode when the menu opens.
    FCommands->Bind("pmSortPopup", [&](QObject*) { FCommands->Item("srtName")->setChecked(true); });
    ShowFocused();

    FCommands->Item("nToolbar")->trigger();
    QCOMPARE(FCommands->Item("nToolbar")->isChecked(), true);
    // Set by the program, so that a click handled by Qt alone would switch it off. The handler
    // changes nothing, and so the button has to stay pressed.
    FCommands->Button("tbbPanelFile")->setChecked(true);
    QTest::mouseClick(FCommands->ButtonWidget("tbbPanelFile"), Qt::LeftButton);
    QCOMPARE(FCommands->Button("tbbPanelFile")->isChecked(), true);

    QMenu* sort = FCommands->Menu("pmSort");
    sort->popup(FWindow->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(sort->isVisible());
    // srtDate is in an exclusive group with srtName. Qt alone would move the mark to the clicked
    // item, so both have to be put back: srtName on and srtDate off.
    FCommands->Item("srtDate")->trigger();
    sort->close();
    QCOMPARE(FCalls, QStringList({"2"}));
    QVERIFY(FCommands->Item("srtName")->isChecked());
    QVERIFY(!FCommands->Item("srtDate")->isChecked());

    // The file lists' sort submenu never shows a check mark.
    QMenu* fileSort = FCommands->Menu("N29");
    fileSort->popup(FWindow->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(fileSort->isVisible());
    FCommands->Item("N31")->trigger();
    fileSort->close();
    QVERIFY(!FCommands->Item("N31")->isChecked());
    // Four handler runs: nToolbar, tbbPanelFile, srtDate and N31. The last two share srtNoneClick
    // and both look at srtName, which stayed marked throughout.
    QCOMPARE(seen, QList<bool>({true, true, true, true}));
}

void TestCommands::unboundControlsStayDisabled() {
    // Binding comes before DisableUnbound, which switches off the controls whose handler name has
    // nothing bound at that moment.
    FCommands->Bind("tbbOpenLeftClick", [](QObject*) {});
    FCommands->Bind("nCmpClick", [](QObject*) {});
    FCommands->DisableUnbound();

    QVERIFY(FCommands->Item("nOpenL")->isEnabled());
    QVERIFY(FCommands->Button("tbbOpenLeft")->isEnabled());
    QVERIFY(FCommands->Item("N3")->isEnabled()); // help is bound from the start
    // The sort button and nSort have no bound handler, but each opens a menu, so they stay usable.
    // The items within, such as srtName, are switched off one by one.
    QVERIFY(FCommands->Button("tbbSort")->isEnabled());
    QVERIFY(FCommands->Item("nSort")->isEnabled());
    QVERIFY(!FCommands->Item("nFind")->isEnabled());
    QVERIFY(!FCommands->Button("tbbFind")->isEnabled());
    QVERIFY(!FCommands->Item("srtName")->isEnabled());
    QVERIFY(!FCommands->TypeFileCombo()->isEnabled());

    // A group switch cannot bring a command without a handler back.
    FCommands->Item("nFind")->setEnabled(true);
    FCommands->Button("tbbFind")->setEnabled(true);
    QVERIFY(!FCommands->Item("nFind")->isEnabled());
    QVERIFY(!FCommands->Button("tbbFind")->isEnabled());
    // A bound one follows its group as before.
    FCommands->Item("nCmp")->setEnabled(true);
    QVERIFY(FCommands->Item("nCmp")->isEnabled());

    // A disabled command still uses up its key.
    ShowFocused();
    // nFind has no handler and cannot run, yet Ctrl+F must not reach the focused control as an
    // ordinary key.
    QTest::keyClick(FFocus, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(FFocus->Keys.isEmpty());
}

void TestCommands::runtimeItems() {
    QList<int> tags;
    FCommands->Bind("ChangeLanguage", [&](QObject* sender) { tags << FCommands->Tag(sender); });
    // The arguments after the handler name are the tag, whether the item is one of an exclusive
    // group, and the position. Left out, the position puts the item at the end.
    QAction* english = FCommands->AddItem("nLang", "English", "ChangeLanguage", 0, true);
    QAction* deutsch = FCommands->AddItem("nLang", "Deutsch", "ChangeLanguage", 1, true);
    QAction* first = FCommands->AddItem("pmOpenFiles", "/tmp/a.txt", "OpenFileMenuClick");
    QAction* top =
        FCommands->AddItem("pmOpenFiles", "/tmp/b.txt", "OpenFileMenuClick", 0, false, 0);
    // An unknown menu name gives a null pointer and adds nothing.
    QVERIFY(!FCommands->AddItem("noSuchMenu", "x", "ChangeLanguage"));

    QCOMPARE(FCommands->Menu("nLang")->actions(), QList<QAction*>({english, deutsch}));
    QCOMPARE(FCommands->Menu("pmOpenFiles")->actions(), QList<QAction*>({top, first}));
    QVERIFY(english->isEnabled());
    // An item added for a handler that is not bound is disabled at once, without a call of
    // DisableUnbound.
    QVERIFY(!first->isEnabled()); // nobody handles recent files yet
    english->setChecked(true);
    deutsch->setChecked(true);
    // Both items were added to the same group, so marking the second takes the mark from the
    // first.
    QVERIFY(!english->isChecked());
    deutsch->trigger();
    // Only the trigger has run the handler; the two setChecked calls before it left no tag.
    QCOMPARE(tags, QList<int>({1}));
    // Deleting the action is enough to take it out of the menu, as QAction removes itself from the
    // widgets that show it.
    delete top;
    QCOMPARE(FCommands->Menu("pmOpenFiles")->actions(), QList<QAction*>({first}));
}

void TestCommands::toolbarVisibilityReachesHandler() {
    ShowFocused();
    // Bound after the window is up, so the log can hold only the hide and the show below. The
    // handler is named after tbFile but is called for tbCompare as well, with the toolbar as
    // sender.
    FCommands->Bind("tbFileVisibleChanged",
                    [&](QObject* sender) { FCalls << sender->objectName(); });
    FCommands->Toolbar("tbCompare")->hide();
    FCommands->Toolbar("tbCompare")->show();
    QCOMPARE(FCalls, QStringList({"tbCompare", "tbCompare"}));
}

void TestCommands::translationWalk() {
    BindAll();
    // Collected first and checked here: a check inside the callback would
    // only leave the callback.
    QList<std::pair<QAction*, QString>> walked;
    FCommands->ForEachTextKey([&](QAction* item, const QString& key) {
        walked.append({item, key});
    });
    // The number of items with a text key. Separators and items without a key, such as nLang and
    // the two nSaveAs items, are not visited.
    QCOMPARE(walked.size(), 70);
    QStringList sortKeyHolders;
    for (const auto& [item, key] : walked) {
        QVERIFY(item);
        QVERIFY(!item->isSeparator());
        if (key == "0014")
            sortKeyHolders << item->objectName();
        QVERIFY(item->objectName() != "nLang");
        QVERIFY(!item->objectName().startsWith("nSaveAs"));
    }
    QCOMPARE(FCommands->TextSection(FCommands->Item("nShowChanges")), "Changes");
    QCOMPARE(FCommands->TextSection(FCommands->Item("nOpenL")), "Menu");
    // One key may belong to several items, and the walk has to bring each of them, so that both
    // sort menus get the new caption.
    QCOMPARE(sortKeyHolders, QStringList({"nSort", "N29"}));

    std::set<int> tags;
    QList<std::pair<QAction*, int>> buttons;
    FCommands->ForEachButtonTag([&](QAction* button, int tag) { buttons.append({button, tag}); });
    for (const auto& [button, tag] : buttons) {
        QVERIFY(button);
        QCOMPARE(FCommands->Tag(button), tag);
        tags.insert(tag);
    }
    // The set holds each tag once, however many buttons carry it. Twenty different whole numbers
    // with 1 as the smallest and 20 as the largest mean that each tag from 1 to 20 is in use.
    QCOMPARE(tags.size(), size_t(20));
    QCOMPARE(*tags.begin(), 1);
    QCOMPARE(*tags.rbegin(), 20);

    // A translated caption keeps the shortcut it shows, and the key keeps working.
    QAction* openRight = FCommands->Item("nOpenR");
    // The new caption is given without a shortcut, and SetCaption puts the tab and "Ctrl+R" back
    // behind it. Caption() leaves them out again.
    FCommands->SetCaption(openRight, "Rechts &öffnen");
    QCOMPARE(openRight->text(), "Rechts &öffnen\tCtrl+R");
    QCOMPARE(FCommands->Caption(openRight), "Rechts &öffnen");
    FCommands->SetHint(FCommands->Button("tbbCmp"), "Vergleichen");
    QCOMPARE(FCommands->Button("tbbCmp")->toolTip(), "Vergleichen");
    ShowFocused();
    // The key still finds nOpenR, so the lookup does not depend on the wording of the caption.
    QTest::keyClick(FFocus, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(FCalls, QStringList({"tbbOpenRightClick:nOpenR"}));
}

void TestCommands::translate() {
    // Covers the three outcomes of a lookup: a new text, an empty text that is taken as it is, and
    // a missing key, for which value() gives back the current caption.
    const QHash<QString, QString> menu = {
        {"0014", "Sortierung"}, {"0008", "Rechts \u00f6ffnen"}, {"0060", ""}};
    // Hints are looked up by the button's tag written with four digits: tbbOpenLeft has tag 1 and
    // asks for "0001", tbbPrev has tag 20 and asks for "0020".
    const QHash<QString, QString> hints = {{"0001", "Links \u00f6ffnen"}, {"0020", "Zur\u00fcck"}};
    const QHash<QString, QString> patch = {{"0001", "Unterschiede speichern unter\u2026"}};
    const QHash<QString, QString> folders = {{"0001", "Dateiinhalte vergleichen"}};
    // Captions are asked for by section and key, hints by key alone. Each function also gets the
    // current text, and returning it leaves the control as it was.
    FCommands->Translate(
        [&](const QString& section, const QString& key, const QString& current) {
            if (section == "Patch")
                return patch.value(key, current);
            if (section == "FolderCompare")
                return folders.value(key, current);
            // A request from another section gets a text that cannot be mistaken for a caption, so
            // an item below that asked in the wrong section would fail its comparison. Items of
            // the section Changes receive it too, but their captions are not looked at here.
            return section == "Menu" ? menu.value(key, current) : "wrong section " + section;
        },
        [&](const QString& key, const QString& current) { return hints.value(key, current); });

    QCOMPARE(FCommands->Caption(FCommands->Item("nSort")), "Sortierung");
    QCOMPARE(FCommands->Caption(FCommands->Item("N29")), "Sortierung");
    QCOMPARE(FCommands->Item("nOpenR")->text(), "Rechts \u00f6ffnen\tCtrl+R");
    QCOMPARE(FCommands->Item("mtCopy")->text(), ""); // present but empty
    // The key is not in the table, so the current caption came back. The shortcut appears once,
    // which shows that the function is given the caption without it and that it is added
    // afterwards.
    QCOMPARE(FCommands->Item("nOpenL")->text(), "Open File Left\tCtrl+L");
    QCOMPARE(FCommands->Item("nCmpFoldContents")->text(), "Dateiinhalte vergleichen");
    QCOMPARE(FCommands->Item("nCmpFoldSubfolders")->text(), "Include Subfolders");
    // Has no text key, so the function is not asked about it and the caption stays. The same holds
    // for nSaveAs2 below.
    QCOMPARE(FCommands->Item("nLang")->text(), "Interface Language");
    QCOMPARE(FCommands->Item("nSaveAs2")->text(), "Save &As...");
    // Its own section, where the older captions' key 0001 means the File menu.
    QCOMPARE(FCommands->Item("nSaveDiff")->text(), "Unterschiede speichern unter\u2026");
    QCOMPARE(FCommands->Caption(FCommands->Item("nFile")), "&File");
    QCOMPARE(FCommands->Button("tbbOpenLeft")->toolTip(), "Links \u00f6ffnen");
    QCOMPARE(FCommands->Button("tbbPrev")->toolTip(), "Zur\u00fcck");
    QCOMPARE(FCommands->Button("tbbNext")->toolTip(), "Next difference");
    // Padded with zeros to four digits; a longer number is kept whole and not cut.
    QCOMPARE(TCommands::TagKey(7), "0007");
    QCOMPARE(TCommands::TagKey(12345), "12345");
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
