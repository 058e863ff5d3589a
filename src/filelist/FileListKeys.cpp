/*
 * Translates keys into list actions through one table and carries them out on the model. KeyAction
 * only looks up and changes nothing, so the caller can tell an unbound key from a bound one;
 * RunKeyAction then does the work.
 */
#include "FileListKeys.h"

namespace {

enum class TModifierRule { Any, ExactlyCtrl };

struct TKeyBinding {
    int Key;
    TModifierRule Rule;
    TKeyAction Action;
};

// The first match wins, but no key appears twice, so the order is free. Qt reports the main Return
// and the keypad Enter as different keys, hence two rows.
constexpr TKeyBinding kKeyTable[] = {
    {Qt::Key_Return, TModifierRule::Any, TKeyAction::Open},
    {Qt::Key_Enter, TModifierRule::Any, TKeyAction::Open},
    {Qt::Key_Delete, TModifierRule::Any, TKeyAction::Delete},
    {Qt::Key_F8, TModifierRule::Any, TKeyAction::Delete},
    {Qt::Key_Insert, TModifierRule::Any, TKeyAction::ToggleMark},
    {Qt::Key_PageUp, TModifierRule::ExactlyCtrl, TKeyAction::GoUp},
    {Qt::Key_F3, TModifierRule::ExactlyCtrl, TKeyAction::SortName},
    {Qt::Key_F4, TModifierRule::ExactlyCtrl, TKeyAction::SortExt},
    {Qt::Key_F5, TModifierRule::ExactlyCtrl, TKeyAction::SortDate},
    {Qt::Key_F6, TModifierRule::ExactlyCtrl, TKeyAction::SortSize},
    {Qt::Key_F7, TModifierRule::ExactlyCtrl, TKeyAction::SortNone},
};

bool Matches(TModifierRule rule, Qt::KeyboardModifiers modifiers) {
    if (rule == TModifierRule::Any)
        return true;
    // Only these three modifiers are compared, so Ctrl+PageUp on the keypad still matches despite
    // its keypad flag, while Ctrl+Shift+F3 does not.
    return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
           Qt::ControlModifier;
}

void Toggle(TFileListModel& model, TSortFile ascending) {
    // Works from the model's present mode, by the same rule as a click on a column title.
    model.SetSortFile(ToggledSortFile(model.SortFile(), ascending));
}

} // namespace

std::optional<TKeyAction> KeyAction(int key, Qt::KeyboardModifiers modifiers) {
    for (const TKeyBinding& binding : kKeyTable) {
        if (binding.Key == key && Matches(binding.Rule, modifiers))
            return binding.Action;
    }
    return std::nullopt;
}

void RunKeyAction(TFileListModel& model, TKeyAction action) {
    switch (action) {
    case TKeyAction::Open:
        model.OpenCurrentItem();
        break;
    case TKeyAction::Delete:
        model.RequestDelete();
        break;
    case TKeyAction::ToggleMark:
        model.ToggleMark();
        break;
    case TKeyAction::GoUp:
        model.GoUpOneLevel();
        break;
    case TKeyAction::SortName:
        Toggle(model, TSortFile::smName);
        break;
    case TKeyAction::SortExt:
        Toggle(model, TSortFile::smExt);
        break;
    case TKeyAction::SortDate:
        Toggle(model, TSortFile::smDate);
        break;
    case TKeyAction::SortSize:
        Toggle(model, TSortFile::smSize);
        break;
    case TKeyAction::SortNone:
        // Set directly, so pressing it again changes nothing in the mode.
        model.SetSortFile(TSortFile::smNone);
        break;
    }
}
