#pragma once

#include <span>
#include <string_view>

// The command vocabulary of the main window as plain data. TCommands builds
// the menus, popup menus, toolbars and the shortcut dispatch from these rows,
// and translation walks the same rows; nothing about a command is written
// twice.

enum class TItemKind {
    Command,   // runs its handler when clicked
    Separator, // caption "-"
    Submenu,   // opens the items whose Menu is this row's Name; Handler runs on opening
};

// One entry of the main menu or of a popup menu, in menu order. Menu names the
// holder: "MainMenu1" for the menu bar itself, else the Name of a submenu row
// or of a popup menu.
struct TMenuRow {
    std::string_view Menu;
    std::string_view Name;
    TItemKind Kind;
    std::string_view Caption;
    std::string_view Shortcut; // portable key text ("Ctrl+L"), empty for none
    std::string_view Key;      // text key of the caption in the language file, empty for none
    int HelpContext;
    bool Enabled;
    bool Checked;
    std::string_view RadioGroup; // items sharing a group show a bullet and exclude each other
    bool Default;                // shown in bold
    int Tag;                     // the sort mode of sort items
    std::string_view Handler;
    // The language file's section of Key; empty for "Menu". Commands the
    // first language files did not know keep their texts in sections of
    // their own, so those files still read the same.
    std::string_view Section = {};
    bool Checkable = false; // an option shown with a check mark, on or off
};

// A popup menu that no menu bar holds, with the handler run when it opens.
struct TPopupRow {
    std::string_view Name;
    std::string_view OpenHandler;
};

enum class TButtonKind {
    Plain,
    Toggle,    // stays pressed while checked
    Split,     // the main part clicks; the arrow runs DropdownHandler, then opens Menu
    MenuOnly,  // the whole button opens Menu
    Combo,     // the file-type box
    Separator, //
};

struct TToolbarRow {
    std::string_view Name;
    std::string_view Caption;
};

// One control of a toolbar, toolbar by toolbar, left to right.
struct TButtonRow {
    std::string_view Toolbar;
    std::string_view Name;
    int Tag; // 1..20; its four-digit form is the text key of the hint
    std::string_view Hint;
    std::string_view Handler;
    TButtonKind Kind;
    int Width;
    int ArrowWidth; // width of the drop-down arrow of Split and MenuOnly buttons
    std::string_view DropdownHandler;
    std::string_view Menu;
    bool Enabled;
};

namespace CommandTable {

inline constexpr std::string_view kMainMenu = "MainMenu1";
// The help topic of the colours of the changes and the options around them.
inline constexpr int kChangesHelpContext = 24;
// Help topic of the main window; F1 with no more specific topic opens it.
inline constexpr int kMainHelpContext = 10;
inline constexpr int kButtonWidth = 26;
inline constexpr int kButtonHeight = 25;
inline constexpr int kTypeFileWidth = 100;
inline constexpr int kTypeFileVisibleItems = 9;
// The section of the captions whose row names none.
inline constexpr std::string_view kMenuSection = "Menu";
// The file-type box's hint is translated under this key of section "Other".
inline constexpr std::string_view kTypeFileHintKey = "0003";
// Handler of the visibility change of every toolbar.
inline constexpr std::string_view kToolbarVisibleHandler = "tbFileVisibleChanged";

std::span<const TMenuRow> MenuRows();
std::span<const TPopupRow> PopupRows();
std::span<const TToolbarRow> ToolbarRows();
std::span<const TButtonRow> ButtonRows();

} // namespace CommandTable
