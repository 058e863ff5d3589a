/*
 * Builds, at compile time, one fixed table that pairs a key and its modifiers with an action, and
 * looks key presses up in it. The same table serves two readers in the pane: BindKeys walks
 * PaneKeyTable and hands the Editor entries to Scintilla, while keyPressEvent asks FindPaneKey
 * what to do with each press. A press without an entry is accepted and dropped there, so a new
 * shortcut has to be listed here to have an effect.
 */
#include "PaneKeys.h"

#include <Qsci/qsciscintillabase.h>
#include <array>

namespace {

using B = QsciScintillaBase;
using A = TPaneKeyAction;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAltShift = Qt::AltModifier | Qt::ShiftModifier;

constexpr TPaneKeyBinding Ed(int key, Qt::KeyboardModifiers mods, int command) {
    return {key, mods, A::Editor, command};
}
// The command stays 0 because the pane carries out these actions itself; BindKeys skips them, so
// Scintilla never learns these keys.
constexpr TPaneKeyBinding Do(int key, Qt::KeyboardModifiers mods, A action) {
    return {key, mods, action, 0};
}

// Ctrl+digit and Ctrl+Shift+digit are the bookmark keys, which are off.
constexpr auto BookmarkKeys() {
    // Ten digits in two groups: digit 3 fills slot 3 with Ctrl+3 and slot 13 with Ctrl+Shift+3. Qt
    // numbers Key_0 to Key_9 consecutively, which the addition relies on.
    std::array<TPaneKeyBinding, 20> keys{};
    for (int digit = 0; digit < 10; ++digit) {
        keys[digit] = Do(Qt::Key_0 + digit, kCtrl, A::Nothing);
        keys[10 + digit] = Do(Qt::Key_0 + digit, kCtrlShift, A::Nothing);
    }
    return keys;
}

// Keep each pair of key and modifiers unique, also against the bookmark keys: FindPaneKey takes
// the first match, whereas for Editor entries Scintilla keeps the last assignment.
constexpr TPaneKeyBinding kMainKeys[] = {
    Ed(Qt::Key_Up, kNone, B::SCI_LINEUP),
    Ed(Qt::Key_Up, kShift, B::SCI_LINEUPEXTEND),
    Ed(Qt::Key_Up, kCtrl, B::SCI_LINESCROLLUP),
    Ed(Qt::Key_Down, kNone, B::SCI_LINEDOWN),
    Ed(Qt::Key_Down, kShift, B::SCI_LINEDOWNEXTEND),
    Ed(Qt::Key_Down, kCtrl, B::SCI_LINESCROLLDOWN),
    Ed(Qt::Key_Left, kNone, B::SCI_CHARLEFT),
    Ed(Qt::Key_Left, kShift, B::SCI_CHARLEFTEXTEND),
    Ed(Qt::Key_Left, kCtrl, B::SCI_WORDLEFT),
    Ed(Qt::Key_Left, kCtrlShift, B::SCI_WORDLEFTEXTEND),
    Ed(Qt::Key_Right, kNone, B::SCI_CHARRIGHT),
    Ed(Qt::Key_Right, kShift, B::SCI_CHARRIGHTEXTEND),
    Ed(Qt::Key_Right, kCtrl, B::SCI_WORDRIGHT),
    Ed(Qt::Key_Right, kCtrlShift, B::SCI_WORDRIGHTEXTEND),
    Ed(Qt::Key_PageUp, kNone, B::SCI_PAGEUP),
    Ed(Qt::Key_PageUp, kShift, B::SCI_PAGEUPEXTEND),
    Do(Qt::Key_PageUp, kCtrl, A::PageTop),
    Do(Qt::Key_PageUp, kCtrlShift, A::PageTopExtend),
    Ed(Qt::Key_PageDown, kNone, B::SCI_PAGEDOWN),
    Ed(Qt::Key_PageDown, kShift, B::SCI_PAGEDOWNEXTEND),
    Do(Qt::Key_PageDown, kCtrl, A::PageBottom),
    Do(Qt::Key_PageDown, kCtrlShift, A::PageBottomExtend),
    Ed(Qt::Key_Home, kNone, B::SCI_HOME),
    Ed(Qt::Key_Home, kShift, B::SCI_HOMEEXTEND),
    Ed(Qt::Key_Home, kCtrl, B::SCI_DOCUMENTSTART),
    Ed(Qt::Key_Home, kCtrlShift, B::SCI_DOCUMENTSTARTEXTEND),
    Ed(Qt::Key_End, kNone, B::SCI_LINEEND),
    Ed(Qt::Key_End, kShift, B::SCI_LINEENDEXTEND),
    Ed(Qt::Key_End, kCtrl, B::SCI_DOCUMENTEND),
    Ed(Qt::Key_End, kCtrlShift, B::SCI_DOCUMENTENDEXTEND),

    Ed(Qt::Key_Insert, kNone, B::SCI_EDITTOGGLEOVERTYPE),
    Do(Qt::Key_A, kCtrl, A::SelectAll),
    Do(Qt::Key_Insert, kCtrl, A::Copy),
    Do(Qt::Key_C, kCtrl, A::Copy),
    Ed(Qt::Key_Insert, kShift, B::SCI_PASTE),
    Ed(Qt::Key_V, kCtrl, B::SCI_PASTE),
    Ed(Qt::Key_Delete, kNone, B::SCI_CLEAR),
    Ed(Qt::Key_Delete, kShift, B::SCI_CUT),
    Ed(Qt::Key_X, kCtrl, B::SCI_CUT),
    Ed(Qt::Key_Backspace, kNone, B::SCI_DELETEBACK),
    Ed(Qt::Key_Backspace, kCtrl, B::SCI_DELWORDLEFT),
    Ed(Qt::Key_Backspace, kAlt, B::SCI_UNDO),
    Ed(Qt::Key_Backspace, kAltShift, B::SCI_REDO),
    Ed(Qt::Key_Z, kCtrl, B::SCI_UNDO),
    Ed(Qt::Key_Z, kCtrlShift, B::SCI_REDO),
    Ed(Qt::Key_Return, kNone, B::SCI_NEWLINE),
    Ed(Qt::Key_Enter, kNone, B::SCI_NEWLINE),
    Ed(Qt::Key_M, kCtrl, B::SCI_NEWLINE),
    Do(Qt::Key_N, kCtrl, A::Nothing), // insert line: a read-only pane has nothing to insert
    Ed(Qt::Key_T, kCtrl, B::SCI_DELWORDRIGHT),
    Ed(Qt::Key_Y, kCtrl, B::SCI_LINEDELETE),
    Ed(Qt::Key_Y, kCtrlShift, B::SCI_DELLINERIGHT),
    Ed(Qt::Key_I, kCtrlShift, B::SCI_TAB),
    Ed(Qt::Key_U, kCtrlShift, B::SCI_BACKTAB),
};

constexpr auto kBookmarks = BookmarkKeys();

constexpr auto BuildTable() {
    // The size follows from both sources, so a line added to kMainKeys needs no count changed.
    std::array<TPaneKeyBinding, std::size(kMainKeys) + kBookmarks.size()> table{};
    std::size_t i = 0;
    for (const auto& k : kMainKeys)
        table[i++] = k;
    for (const auto& k : kBookmarks)
        table[i++] = k;
    return table;
}

constexpr auto kTable = BuildTable();

} // namespace

// The span views static storage and stays valid for the whole run.
std::span<const TPaneKeyBinding> PaneKeyTable() {
    return kTable;
}

const TPaneKeyBinding* FindPaneKey(int key, Qt::KeyboardModifiers modifiers) {
    // Drops flags such as KeypadModifier, so Enter on the keypad matches the entry listed with
    // kNone.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Modifiers must match exactly: Ctrl+Shift+Up finds nothing, although Ctrl+Up and Shift+Up are
    // listed.
    for (const auto& binding : kTable)
        if (binding.Key == key && binding.Modifiers == modifiers)
            return &binding;
    return nullptr;
}
