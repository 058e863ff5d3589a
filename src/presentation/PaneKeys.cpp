#include "PaneKeys.h"

#include <Qsci/qsciscintillabase.h>
#include <array>

namespace {

using B = QsciScintillaBase;
using A = TPaneKeyAction;

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers AltShift = Qt::AltModifier | Qt::ShiftModifier;

constexpr TPaneKeyBinding Ed(int key, Qt::KeyboardModifiers mods, int command) {
    return {key, mods, A::Editor, command};
}
constexpr TPaneKeyBinding Do(int key, Qt::KeyboardModifiers mods, A action) {
    return {key, mods, action, 0};
}

// Ctrl+digit and Ctrl+Shift+digit are the bookmark keys, which are off.
constexpr auto BookmarkKeys() {
    std::array<TPaneKeyBinding, 20> keys{};
    for (int digit = 0; digit < 10; ++digit) {
        keys[digit] = Do(Qt::Key_0 + digit, Ctrl, A::Nothing);
        keys[10 + digit] = Do(Qt::Key_0 + digit, CtrlShift, A::Nothing);
    }
    return keys;
}

constexpr TPaneKeyBinding MainKeys[] = {
    Ed(Qt::Key_Up, None, B::SCI_LINEUP),
    Ed(Qt::Key_Up, Shift, B::SCI_LINEUPEXTEND),
    Ed(Qt::Key_Up, Ctrl, B::SCI_LINESCROLLUP),
    Ed(Qt::Key_Down, None, B::SCI_LINEDOWN),
    Ed(Qt::Key_Down, Shift, B::SCI_LINEDOWNEXTEND),
    Ed(Qt::Key_Down, Ctrl, B::SCI_LINESCROLLDOWN),
    Ed(Qt::Key_Left, None, B::SCI_CHARLEFT),
    Ed(Qt::Key_Left, Shift, B::SCI_CHARLEFTEXTEND),
    Ed(Qt::Key_Left, Ctrl, B::SCI_WORDLEFT),
    Ed(Qt::Key_Left, CtrlShift, B::SCI_WORDLEFTEXTEND),
    Ed(Qt::Key_Right, None, B::SCI_CHARRIGHT),
    Ed(Qt::Key_Right, Shift, B::SCI_CHARRIGHTEXTEND),
    Ed(Qt::Key_Right, Ctrl, B::SCI_WORDRIGHT),
    Ed(Qt::Key_Right, CtrlShift, B::SCI_WORDRIGHTEXTEND),
    Ed(Qt::Key_PageUp, None, B::SCI_PAGEUP),
    Ed(Qt::Key_PageUp, Shift, B::SCI_PAGEUPEXTEND),
    Do(Qt::Key_PageUp, Ctrl, A::PageTop),
    Do(Qt::Key_PageUp, CtrlShift, A::PageTopExtend),
    Ed(Qt::Key_PageDown, None, B::SCI_PAGEDOWN),
    Ed(Qt::Key_PageDown, Shift, B::SCI_PAGEDOWNEXTEND),
    Do(Qt::Key_PageDown, Ctrl, A::PageBottom),
    Do(Qt::Key_PageDown, CtrlShift, A::PageBottomExtend),
    Ed(Qt::Key_Home, None, B::SCI_HOME),
    Ed(Qt::Key_Home, Shift, B::SCI_HOMEEXTEND),
    Ed(Qt::Key_Home, Ctrl, B::SCI_DOCUMENTSTART),
    Ed(Qt::Key_Home, CtrlShift, B::SCI_DOCUMENTSTARTEXTEND),
    Ed(Qt::Key_End, None, B::SCI_LINEEND),
    Ed(Qt::Key_End, Shift, B::SCI_LINEENDEXTEND),
    Ed(Qt::Key_End, Ctrl, B::SCI_DOCUMENTEND),
    Ed(Qt::Key_End, CtrlShift, B::SCI_DOCUMENTENDEXTEND),

    Ed(Qt::Key_Insert, None, B::SCI_EDITTOGGLEOVERTYPE),
    Do(Qt::Key_A, Ctrl, A::SelectAll),
    Do(Qt::Key_Insert, Ctrl, A::Copy),
    Do(Qt::Key_C, Ctrl, A::Copy),
    Ed(Qt::Key_Insert, Shift, B::SCI_PASTE),
    Ed(Qt::Key_V, Ctrl, B::SCI_PASTE),
    Ed(Qt::Key_Delete, None, B::SCI_CLEAR),
    Ed(Qt::Key_Delete, Shift, B::SCI_CUT),
    Ed(Qt::Key_X, Ctrl, B::SCI_CUT),
    Ed(Qt::Key_Backspace, None, B::SCI_DELETEBACK),
    Ed(Qt::Key_Backspace, Ctrl, B::SCI_DELWORDLEFT),
    Ed(Qt::Key_Backspace, Alt, B::SCI_UNDO),
    Ed(Qt::Key_Backspace, AltShift, B::SCI_REDO),
    Ed(Qt::Key_Z, Ctrl, B::SCI_UNDO),
    Ed(Qt::Key_Z, CtrlShift, B::SCI_REDO),
    Ed(Qt::Key_Return, None, B::SCI_NEWLINE),
    Ed(Qt::Key_Enter, None, B::SCI_NEWLINE),
    Ed(Qt::Key_M, Ctrl, B::SCI_NEWLINE),
    Do(Qt::Key_N, Ctrl, A::Nothing), // insert line: a read-only pane has nothing to insert
    Ed(Qt::Key_T, Ctrl, B::SCI_DELWORDRIGHT),
    Ed(Qt::Key_Y, Ctrl, B::SCI_LINEDELETE),
    Ed(Qt::Key_Y, CtrlShift, B::SCI_DELLINERIGHT),
    Ed(Qt::Key_I, CtrlShift, B::SCI_TAB),
    Ed(Qt::Key_U, CtrlShift, B::SCI_BACKTAB),
};

constexpr auto Bookmarks = BookmarkKeys();

constexpr auto BuildTable() {
    std::array<TPaneKeyBinding, std::size(MainKeys) + Bookmarks.size()> table{};
    std::size_t i = 0;
    for (const auto& k : MainKeys)
        table[i++] = k;
    for (const auto& k : Bookmarks)
        table[i++] = k;
    return table;
}

constexpr auto Table = BuildTable();

} // namespace

std::span<const TPaneKeyBinding> PaneKeyTable() {
    return Table;
}

const TPaneKeyBinding* FindPaneKey(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    for (const auto& binding : Table)
        if (binding.key == key && binding.modifiers == modifiers)
            return &binding;
    return nullptr;
}
