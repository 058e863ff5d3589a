/*
 * Holds the menus, popup menus, toolbars and buttons of the main window as constant tables and
 * hands them out as spans. Small constexpr functions fill a whole row from the few values that
 * differ, and wrappers such as Disabled or InSection change one field of a finished row, so they
 * can be nested. Rows refer to each other by name: an item names its menu, a button its toolbar
 * and its drop-down menu. Handlers are names too, not functions; TCommands creates the controls
 * and runs whatever is bound to the name.
 */
#include "CommandTable.h"

#include <array>

namespace {

using K = TItemKind;

// A plain item starts enabled and unchecked, with no radio group, Tag 0 and no section of its own,
// so its caption is looked up in section "Menu". The wrappers below change these defaults. The
// values are given by position and must follow the field order of TMenuRow.
constexpr TMenuRow Cmd(std::string_view menu, std::string_view name, std::string_view caption,
                       std::string_view shortcut, std::string_view key, int help,
                       std::string_view handler) {
    return {menu,  name, K::Command, caption, shortcut, key, help, true,
            false, {},   false,      0,       handler,  {},  false};
}

// A separator has a name like any other row, so it can be looked up, but no text key, so
// translation passes it by.
constexpr TMenuRow Sep(std::string_view menu, std::string_view name) {
    return {menu, name, K::Separator, "-", {}, {}, 0, true, false, {}, false, 0, {}, {}, false};
}

// The handler field of a submenu row holds what runs when the submenu opens, not a click handler.
// Left empty, opening runs nothing.
constexpr TMenuRow Sub(std::string_view menu, std::string_view name, std::string_view caption,
                       std::string_view key, int help = 0, std::string_view onOpen = {}) {
    return {menu,  name, K::Submenu, caption, {},     key, help, true,
            false, {},   false,      0,       onOpen, {},  false};
}

// Every sort item runs the same handler, which reads the mode from the Tag.
constexpr TMenuRow Sort(std::string_view menu, std::string_view name, std::string_view caption,
                        std::string_view key, std::string_view group, int mode) {
    // The group name makes the item checkable and puts it with the others of that name. The same
    // mode has the same number in each menu, for example 3 for the name and 0 for unsorted.
    return {menu,  name,  K::Command, caption,        {}, key,  0, true, false,
            group, false, mode,       "srtNoneClick", {}, false};
}

// The row is taken by value, so the wrapper changes a copy and returns it. That lets it stand in
// the constant table around another call.
constexpr TMenuRow Disabled(TMenuRow row) {
    row.Enabled = false;
    return row;
}

// Starts the item with its check mark on. BuildMenus makes such an item checkable too, so
// Checkable need not be added.
constexpr TMenuRow Checked(TMenuRow row) {
    row.Checked = true;
    return row;
}

// For an option that starts switched off: without this flag, a check mark or a radio group,
// BuildMenus would create a plain item that cannot show a mark.
constexpr TMenuRow Checkable(TMenuRow row) {
    row.Checkable = true;
    return row;
}

// The texts of the colours of the changes and of the options around them.
constexpr std::string_view kChanges = "Changes";
// The rows of section "Changes" all open this one help topic.
constexpr int kChangesHelp = CommandTable::kChangesHelpContext;

// BuildMenus makes the row the default action of its menu. A menu has one default action, so at
// most one row in each menu should be wrapped in this.
constexpr TMenuRow Bold(TMenuRow row) {
    row.Default = true;
    return row;
}

// Text keys need to be unique within their section, not in the whole table: "0001" is the caption
// of the File menu in "Menu" and that of nSaveDiff in "Patch".
constexpr TMenuRow InSection(std::string_view section, TMenuRow row) {
    row.Section = section;
    return row;
}

// Rows with this menu name go straight onto the menu bar. They are submenus throughout, and
// BuildMenus relies on it: a command or separator here would have no holder menu to be added to.
constexpr std::string_view kBar = CommandTable::kMainMenu;
constexpr std::string_view kFolderCompareSection = "FolderCompare";

// The order of the rows is the order on the screen, and it also matters for building: a submenu
// row must stand before the rows that name it as their menu, because BuildMenus looks the holder
// up while it walks the table. So N29 comes before N31. Popup menus are exempt, since they are
// made before the first row is read. Names must be unique across the whole table, as items are
// stored by name; two items that do the same thing, like nFont and mtFont, share the handler
// instead.
constexpr auto kMenuRows = std::to_array<TMenuRow>({
    Sub(kBar, "nFile", "&File", "0001"),
    Cmd("nFile", "nOpenL", "Open File Left", "Ctrl+L", "0007", 14, "tbbOpenLeftClick"),
    Cmd("nFile", "nOpenR", "Open File Right", "Ctrl+R", "0008", 14, "tbbOpenRightClick"),
    Sep("nFile", "N2"),
    Disabled(Cmd("nFile", "nSave1", "Save Left text", "", "0009", 19, "nSave1Click")),
    Disabled(Cmd("nFile", "nSave2", "Save Right text", "", "0010", 19, "nSave2Click")),
    InSection("Patch", Disabled(Cmd("nFile", "nSaveDiff", "Save Differences As\u2026", "", "0001",
                                    30, "nSaveDiffClick"))),
    Sep("nFile", "N9"),
    Cmd("nFile", "nExit", "&Exit", "Alt+F4", "0011", 0, "nExitClick"),

    Sub(kBar, "Edit1", "&Edit", "0006"),
    Disabled(Cmd("Edit1", "nNextdiff", "Next difference", "Ctrl+N", "0032", 0, "nNextdiffClick")),
    Disabled(
        Cmd("Edit1", "nPrevDiff", "Previous difference", "Ctrl+P", "0033", 0, "nPrevDiffClick")),
    Sep("Edit1", "N13"),
    Cmd("Edit1", "nSincronize", "&Synchronize", "Ctrl+S", "0021", 17, "nSincronizeClick"),
    Sep("Edit1", "N1"),
    Cmd("Edit1", "nDelFile", "&Delete file", "", "0029", 15, "nDelFileClick"),
    Sep("Edit1", "N8"),
    Cmd("Edit1", "nFind", "&Find", "Ctrl+F", "0027", 18, "nFindClick"),
    Cmd("Edit1", "nAgFind", "Find &Next", "F3", "0028", 18, "nAgFindClick"),

    Sub(kBar, "nView", "&View", "0003"),
    Checked(Cmd("nView", "nPanelFile", "Browse", "Ctrl+O", "0016", 0, "nPanelFileClick")),
    Checked(Cmd("nView", "nToolbar", "Toolbar", "", "0017", 0, "nToolbarClick")),
    Checked(Cmd("nView", "nStatus", "Status Bar", "", "0030", 0, "nStatusClick")),
    Sep("nView", "N11"),
    Cmd("nView", "nFont", "&Font", "", "0019", 14, "nFontClick"),
    Cmd("nView", "nTransl", "&Coding", "F8", "0018", 0, "nTranslClick"),
    InSection(kChanges, Checked(Cmd("nView", "nShowChanges", "Show C&hanges", "F9", "0001",
                                    kChangesHelp, "nShowChangesClick"))),
    InSection(kChanges, Checkable(Cmd("nView", "nLineNumbers", "&Line Numbers", "Ctrl+Shift+L",
                                      "0002", kChangesHelp, "nLineNumbersClick"))),
    Sep("nView", "N12"),
    Sub("nView", "nLang", "Interface Language", ""),
    Sep("nView", "N17"),
    Cmd("nView", "nRefr", "&Refresh", "Ctrl+R", "0015", 15, "nRefrClick"),
    Sub("nView", "nSort", "&Sort Modes", "0014", 15, "nSortClick"),
    Sort("nSort", "msName", "Name", "0050", "nSort", 3),
    Sort("nSort", "msExt", "Extension", "0051", "nSort", 4),
    Sort("nSort", "msDate", "Modification time", "0052", "nSort", 2),
    Sort("nSort", "msSize", "Size", "0053", "nSort", 5),
    Sep("nSort", "N28"),
    Sort("nSort", "msNone", "Unsorted", "0054", "nSort", 0),

    Sub(kBar, "nNavig", "&Go", "0002"),
    Cmd("nNavig", "nUpLevel", "Up One Level", "", "0031", 15, "tbbUpFolderClick"),
    Sep("nNavig", "N10"),
    Cmd("nNavig", "nDriv1", "Change &Left drive", "Alt+F1", "0012", 15, "nDriv1Click"),
    Cmd("nNavig", "nDriv2", "Change &Right drive", "Alt+F2", "0013", 15, "nDriv2Click"),

    Sub(kBar, "nTool", "&Tools", "0004"),
    Disabled(Cmd("nTool", "nCmp", "Compare Text", "Ctrl+C", "0020", 16, "nCmpClick")),
    InSection(kChanges, Cmd("nTool", "nCmpCurrent", "Compare C&urrent Files", "Ctrl+Shift+C",
                            "0003", kChangesHelp, "nCmpCurrentClick")),
    InSection(kChanges, Checkable(Cmd("nTool", "nFirstDiff", "&Go to the First Difference", "",
                                      "0004", kChangesHelp, "nFirstDiffClick"))),
    InSection(kChanges, Checkable(Cmd("nTool", "nIgnoreCase", "Ignore C&ase", "", "0005",
                                      kChangesHelp, "nIgnoreCaseClick"))),
    InSection(kChanges, Checkable(Cmd("nTool", "nIgnoreSpace", "Ignore &White Space", "", "0006",
                                      kChangesHelp, "nIgnoreSpaceClick"))),
    Sep("nTool", "N14"),
    Cmd("nTool", "nCmpFold", "Compare Folders", "Ctrl+D", "0022", 15, "nCmpFoldClick"),
    InSection(kFolderCompareSection,
              Checkable(Cmd("nTool", "nCmpFoldContents", "Compare File Contents", "", "0001", 15,
                            "nCmpFoldContentsClick"))),
    InSection(kFolderCompareSection,
              Checkable(Cmd("nTool", "nCmpFoldSubfolders", "Include Subfolders", "", "0002", 15,
                            "nCmpFoldSubfoldersClick"))),

    Sub(kBar, "nHelp", "&Help", "0005"),
    Cmd("nHelp", "N3", "&Contents", "F1", "0023", 0, "N3Click"),
    Sep("nHelp", "N4"),
    Cmd("nHelp", "N5", "Home &Page", "", "0024", 0, "N5Click"),
    Cmd("nHelp", "N6", "E-&mail to Author", "", "0025", 0, "N6Click"),
    Sep("nHelp", "N7"),
    Cmd("nHelp", "nAbout", "&About...", "", "0026", 0, "nAboutClick"),

    Sort("pmSort", "srtName", "&Name", "0050", "pmSort", 3),
    Sort("pmSort", "srtExt", "&Extension", "0051", "pmSort", 4),
    Sort("pmSort", "srtDate", "&Date", "0052", "pmSort", 2),
    Sort("pmSort", "srtSize", "&Size", "0053", "pmSort", 5),
    Sep("pmSort", "N30"),
    Sort("pmSort", "srtNone", "&Unsorting", "0054", "pmSort", 0),

    Cmd("pmText1", "mtCopy", "&Copy", "", "0060", 0, "mtCopyClick"),
    Cmd("pmText1", "mtSelAll", "Select all", "", "0061", 0, "mtSelAllClick"),
    Sep("pmText1", "N24"),
    Cmd("pmText1", "mtFont", "&Font", "", "0062", 0, "nFontClick"),
    Cmd("pmText1", "mtTrans", "Coding", "", "0063", 0, "nTranslClick"),
    Sep("pmText1", "N21"),
    Cmd("pmText1", "nSaveAs1", "Save &As...", "", "", 0, "nSaveAs1Click"),
    Cmd("pmText1", "mtSave", "Save &Text", "", "0064", 0, "nSave1Click"),

    Cmd("pmText2", "mt2Copy", "&Copy", "", "0060", 0, "mt2CopyClick"),
    Cmd("pmText2", "mt2SelAll", "Select all", "", "0061", 0, "mt2SelAllClick"),
    Sep("pmText2", "MenuItem3"),
    Cmd("pmText2", "mt2Font", "&Font", "", "0062", 0, "nFontClick"),
    Cmd("pmText2", "mt2Trans", "Coding", "", "0063", 0, "nTranslClick"),
    Sep("pmText2", "MenuItem6"),
    Cmd("pmText2", "nSaveAs2", "Save &As...", "", "", 0, "nSaveAs2Click"),
    Cmd("pmText2", "mt2Save", "Save &Text", "", "0064", 0, "nSave2Click"),

    Bold(Cmd("pmFile", "N19", "&Open", "", "0070", 0, "N19Click")),
    Sep("pmFile", "N23"),
    Sub("pmFile", "N29", "&Sort modes", "0014"),
    Sort("N29", "N31", "&Name", "0050", "N29", 3),
    Sort("N29", "N32", "&Extension", "0051", "N29", 4),
    Sort("N29", "N33", "&Date", "0052", "N29", 2),
    Sort("N29", "N34", "&Size", "0053", "N29", 5),
    Sep("N29", "N35"),
    Sort("N29", "N36", "&Unsorting", "0054", "N29", 0),
    Cmd("pmFile", "pfUpFolder", "&Up One Level", "", "0071", 0, "tbbUpFolderClick"),
});

// pmOpenFiles is filled at run time with the recent files.
constexpr auto kPopupRows = std::to_array<TPopupRow>({
    {"pmSort", "pmSortPopup"},
    {"pmText1", "pmText1Popup"},
    {"pmText2", "pmText2Popup"},
    {"pmFile", ""},
    {"pmOpenFiles", ""},
});

// Toolbars are added to the window in this order, all before the first button is made, so a button
// row may name any of them.
constexpr auto kToolbarRows = std::to_array<TToolbarRow>({
    {"tbFile", "File Compare"},
    {"tbCompare", "Sinchronize Files"},
    {"tbBrowse", "Browse"},
});

using B = TButtonKind;

// A plain button has the standard width, no arrow and no menu. Its start state is the last
// argument: the three buttons passed false start greyed, like the menu items that share their
// handlers.
constexpr TButtonRow Button(std::string_view toolbar, std::string_view name, int tag,
                            std::string_view hint, std::string_view handler, bool enabled = true) {
    return {toolbar, name, tag, hint,   handler, B::Plain, CommandTable::kButtonWidth,
            0,       {},   {},  enabled};
}

// The total width of 40 includes the 12 of the arrow, which leaves 28 for the part that clicks.
// Both buttons share one drop-down handler and one menu, so the handler has to tell them apart by
// its sender, whose Tag is 1 or 2.
constexpr TButtonRow OpenButton(std::string_view name, int tag, std::string_view hint,
                                std::string_view handler) {
    return {"tbFile",      name, tag, hint, handler, B::Split, 40, 12, "tbbOpenLeftDropdown",
            "pmOpenFiles", true};
}

// Within a toolbar the order here is the order from left to right. The tags need not follow it,
// but each must stay unique and keep its number, because the hint is looked up by it: tag 15 reads
// key "0015". The file-type box and the separator have tag 0, which leaves them out of that
// lookup. Widths are in pixels.
constexpr auto kButtonRows = std::to_array<TButtonRow>({
    OpenButton("tbbOpenLeft", 1, "Open file left", "tbbOpenLeftClick"),
    OpenButton("tbbOpenRight", 2, "Open file right", "tbbOpenRightClick"),
    {"tbFile",
     "cbTypeFile",
     0,
     "Type files",
     "cbTypeFileChange",
     B::Combo,
     CommandTable::kTypeFileWidth,
     0,
     {},
     {},
     true},
    Button("tbFile", "tbbFont", 4, "Font", "nFontClick"),
    Button("tbFile", "tbbTransl", 3, "Coding", "nTranslClick"),
    Button("tbFile", "tbbReLoad", 5, "Reload text", "tbbReLoadClick"),
    Button("tbFile", "tbbFind", 15, "Find", "nFindClick"),
    Button("tbFile", "tbbAgFind", 16, "Find next", "nAgFindClick"),

    Button("tbCompare", "tbbCmp", 6, "Compare text", "nCmpClick", false),
    Button("tbCompare", "tbbNext", 19, "Next difference", "nNextdiffClick", false),
    Button("tbCompare", "tbbPrev", 20, "Previous difference", "nPrevDiffClick", false),
    Button("tbCompare", "tbbSinL", 7, "Synchronize right", "tbbSinLClick"),
    Button("tbCompare", "tbbSinR", 8, "Synchronize left", "tbbSinRClick"),
    Button("tbCompare", "tbbSave1", 9, "Save left text", "nSave1Click"),
    Button("tbCompare", "tbbSave2", 10, "Save right text", "nSave2Click"),

    Button("tbBrowse", "tbbUpFolder", 11, "Up one level", "tbbUpFolderClick"),
    Button("tbBrowse", "tbbRefrFold", 17, "Refresh", "nRefrClick"),
    {"tbBrowse", "tbbSort", 12, "Sort modes", "", B::MenuOnly, 35, 7, {}, "pmSort", true},
    Button("tbBrowse", "tbbDelFile", 18, "Delete", "nDelFileClick"),
    {"tbBrowse", "sepBrowse", 0, "", "", B::Separator, 0, 0, {}, {}, true},
    Button("tbBrowse", "tbbCmpFold", 13, "Compare folders", "nCmpFoldClick"),
    {"tbBrowse",
     "tbbPanelFile",
     14,
     "Browse",
     "tbbPanelFileClick",
     B::Toggle,
     CommandTable::kButtonWidth,
     0,
     {},
     {},
     true},
});

} // namespace

namespace CommandTable {

// The spans returned here and below point into constants that live as long as the program, so
// callers may keep them, and the string views in the rows, without copying.
std::span<const TMenuRow> MenuRows() {
    return kMenuRows;
}
std::span<const TPopupRow> PopupRows() {
    return kPopupRows;
}
std::span<const TToolbarRow> ToolbarRows() {
    return kToolbarRows;
}
// TCommands walks these rows twice over: once to create the controls, and again for each
// translation of the hints.
std::span<const TButtonRow> ButtonRows() {
    return kButtonRows;
}

} // namespace CommandTable
