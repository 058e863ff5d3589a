/*
 * Keeps one folder's entries with the current row and sort mode, and runs the operations that
 * change them. A change of folder scans and sorts, selects a row, asks for a repaint and only then
 * reports the new folder. Rows count from 1, so row r is item r - 1. Callbacks that are not set
 * are skipped.
 */
#include "FileListModel.h"

#include <algorithm>

#include <QFile>

#include "Drives.h"
#include "FolderScan.h"
#include "Paths.h"

void TFileListModel::Repaint() {
    if (RepaintRequested)
        RepaintRequested();
}

void TFileListModel::DirectoryChanged() {
    if (OnDirectoryChanged)
        OnDirectoryChanged(*this);
}

void TFileListModel::SetDirectory(const QByteArray& path) {
    // When the drive is not ready the old listing stays and no hook is called.
    if (!DriveReady(QFile::decodeName(path), FVolumes.List()))
        return;
    // Names are appended to the folder, so it must end in "/" whoever hands
    // it over (a store, the drive box, the open dialog).
    FDirectory = IncludeTrailingSlash(path);
    ScanDirectory();
    // Needed after the scan, which keeps a row of its own choosing rather than the first.
    SetRow(1);
    Repaint();
    DirectoryChanged();
}

void TFileListModel::ScanDirectory() {
    ScanFolder(FDirectory, FItems);
    // The old row may lie past a shorter listing, so it is brought into range before SetSortFile
    // reads the current entry. std::clamp requires RowCount() to be at least 2.
    FRow = std::clamp(FRow, 1, RowCount() - 1);
    SetSortFile(FSortFile);
}

void TFileListModel::GoUpOneLevel() {
    // Taken before FDirectory changes, so the folder just left can be selected in its parent.
    const QByteArray name = LastFolderName(FDirectory);
    FDirectory = ParentFolder(FDirectory);
    ScanDirectory();
    SelectItemByName(name);
    Repaint();
    DirectoryChanged();
}

void TFileListModel::SetSortFile(TSortFile mode) {
    const TFileItem* current = CurrentItem();
    if (!current)
        return;
    // A copy, because sorting moves the entries and the pointer would then show another one.
    const QByteArray name = current->Name;
    ApplySort(mode);
    SelectItemByName(name);
    Repaint();
}

void TFileListModel::ApplySort(TSortFile mode) {
    FItems.ApplySort(mode);
    FSortFile = mode;
}

int TFileListModel::MarkedCount() const {
    return int(std::count_if(Items().begin(), Items().end(),
                             [](const TFileItem& item) { return item.Marked; }));
}

bool TFileListModel::DeleteItem(int index) {
    const int current = CurrentIndex();
    if (!FItems.Remove(index))
        return false;
    // With item 3 current, removing item 1 moves it to index 2, so the row follows; removing item
    // 3 itself selects item 2. If item 0 is current and removed, its successor takes its place. No
    // hook is called here.
    if (index <= current && current > 0)
        --FRow; // the entry before a removed current one, or the same entry moved up
    FRow = std::clamp(FRow, 1, RowCount() - 1);
    return true;
}

void TFileListModel::SetRow(int row) {
    FRow = std::clamp(row, 1, RowCount() - 1);
    // Called even when the clamped row is the same as before.
    if (CurrentRowMoved)
        CurrentRowMoved();
}

const TFileItem* TFileListModel::CurrentItem() const {
    const int index = CurrentIndex();
    return index >= 0 ? &FItems.At(index) : nullptr;
}

void TFileListModel::SelectItemByName(const QByteArray& name) {
    const auto& items = Items();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const TFileItem& item) { return item.Name == name; });
    // A name no longer listed falls back to the first row.
    SetRow(found == items.end() ? 1 : int(found - items.begin()) + 1);
}

void TFileListModel::OpenCurrentItem() {
    const TFileItem* current = CurrentItem();
    if (!current)
        return;
    switch (current->Kind) {
    case TFileKind::fkParent:
        GoUpOneLevel();
        break;
    case TFileKind::fkFolder:
        SetDirectory(JoinPath(FDirectory, current->Name));
        break;
    case TFileKind::fkFile:
        // The handler gets its own QByteArray, which stays valid if it changes the listing.
        if (OnFileSelect)
            OnFileSelect(*this, QByteArray(current->Name));
        break;
    }
}

void TFileListModel::ToggleMark() {
    const int index = CurrentIndex();
    if (index < 0)
        return;
    FItems.SetMarked(index, !FItems.At(index).Marked);
    // Moving down lets repeated presses mark successive entries; on the last row the clamp holds
    // it there.
    SetRow(FRow + 1);
    Repaint();
}

void TFileListModel::RequestDelete() {
    const TFileItem* current = CurrentItem();
    // Nothing is removed here; the handler decides what happens to the named entry.
    if (current && OnFileDelete)
        OnFileDelete(*this, QByteArray(current->Name));
}
