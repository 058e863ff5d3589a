#pragma once

#include <optional>

#include <Qt>

#include "FileListModel.h"

// The file list's own keys, acted on after the grid's navigation.
enum class TKeyAction {
    Open,
    Delete,
    ToggleMark,
    GoUp,
    SortName,
    SortExt,
    SortDate,
    SortSize,
    SortNone,
};

// The action bound to a key, if any. "Exactly Ctrl" bindings need Ctrl
// without Shift and without Alt; the others take any modifiers.
std::optional<TKeyAction> KeyAction(int key, Qt::KeyboardModifiers modifiers);

// Runs an action on the model; the sort keys follow the toggle rule.
void RunKeyAction(TFileListModel& model, TKeyAction action);
