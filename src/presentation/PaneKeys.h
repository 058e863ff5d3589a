#pragma once

#include <Qt>
#include <span>

// What a key of the panes' keystroke table does.
enum class TPaneKeyAction {
    Editor,           // the editor command in `Command`
    PageTop,          // caret to the first visible line, same column
    PageTopExtend,    // the same, extending the selection
    PageBottom,       // caret to the last fully visible line, same column
    PageBottomExtend, // the same, extending the selection
    SelectAll,        // the whole text, as the pane's Select all command
    Copy,             // the selection, as the pane's Copy command
    Nothing,          // bound, but does nothing in a read-only pane without bookmarks
};

struct TPaneKeyBinding {
    int Key;                         // Qt::Key
    Qt::KeyboardModifiers Modifiers; // only Shift, Control and Alt count
    TPaneKeyAction Action;
    int Command; // editor message for TPaneKeyAction::Editor
};

std::span<const TPaneKeyBinding> PaneKeyTable();

// The binding of a key press, or nullptr for a key the table does not list.
const TPaneKeyBinding* FindPaneKey(int key, Qt::KeyboardModifiers modifiers);
