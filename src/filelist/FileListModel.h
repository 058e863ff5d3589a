#pragma once

#include <functional>
#include <utility>

#include <QByteArray>
#include <QFile>

#include "Drives.h"
#include "FileItemList.h"

// The state and behaviour of one file list: the listed folder, its entries,
// the sort mode and the current row. Rows count as the grid shows them:
// row 0 is the title row, row r >= 1 shows entry r - 1. There are always at
// least two rows (title plus one data row, empty when nothing is listed), and
// the current row lies between 1 and the last row.
class TFileListModel {
public:
    TFileListModel() = default;
    TFileListModel(const TFileListModel&) = delete;
    TFileListModel& operator=(const TFileListModel&) = delete;

    // --- Events for the owner. Each carries the model that raised it. A grid
    // showing the model takes these over and raises its own signals instead.
    // After the listing was replaced by a change of folder (also a re-read).
    std::function<void(TFileListModel& sender)> OnDirectoryChanged;
    // A file entry was opened; `name` is the bare entry name.
    std::function<void(TFileListModel& sender, const QByteArray& name)> OnFileSelect;
    // The user asked to delete; `name` is the current entry's name. The
    // handler decides what is deleted.
    std::function<void(TFileListModel& sender, const QByteArray& name)> OnFileDelete;

    // --- Hooks for the view that shows this model (not for other users).
    std::function<void()> RepaintRequested;
    // The current row was set by an operation; the view scrolls it into view.
    std::function<void()> CurrentRowMoved;

    // --- Folder.
    // The listed folder: a full path ending in "/", as the bytes the system
    // names it with. Initially "/".
    const QByteArray& Directory() const { return FDirectory; }
    // Lists `path`, which is taken with a trailing "/" whether or not it has
    // one. When the path's volume is not ready nothing changes at all.
    // Otherwise reads the folder (an unreadable folder gives an empty list),
    // makes row 1 current, repaints and raises OnDirectoryChanged. Writing the
    // same path again re-reads the folder.
    void SetDirectory(const QByteArray& path);
    // A folder the user typed or picked as text (a drive box, a dialog).
    void SetDirectory(const QString& path) { SetDirectory(QFile::encodeName(path)); }
    void SetDirectory(const char* path) { SetDirectory(QByteArray(path)); }
    // Re-reads the listed folder: first row current, every mark cleared.
    void Refresh() { SetDirectory(FDirectory); }
    // Replaces the items with the folder's entries and sorts them by
    // SortFile. Does not raise an event.
    void ScanDirectory();
    // Lists the parent folder with the folder just left as the current entry.
    // In "/" re-reads "/" with row 1 current. Raises OnDirectoryChanged.
    void GoUpOneLevel();
    // Where the volumes and their readiness come from; the system's at first.
    void SetVolumes(TVolumes volumes) { FVolumes = std::move(volumes); }

    // --- Sorting.
    TSortFile SortFile() const { return FSortFile; }
    // Re-sorts keeping the current entry current. With no entries nothing
    // happens and the mode stays as it was.
    void SetSortFile(TSortFile mode);
    // Reorders the items for the mode and stores it; leaves the current row
    // number alone and does not repaint. For the folder comparison, which
    // restores each list's order with it.
    void ApplySort(TSortFile mode);
    // Sort the items at positions l..r by key k (0..9, numbered like
    // TSortFile; 3 is the lower-case name). No repaint, row untouched.
    void QuickSortAscending(int l, int r, int k) { FItems.QuickSortAscending(l, r, k); }
    void QuickSortDescending(int l, int r, int k) { FItems.QuickSortDescending(l, r, k); }

    // --- Entries.
    const std::vector<TFileItem>& Items() const { return FItems.Items(); }
    int Count() const { return FItems.Count(); }
    // The lower-case UTF-8 name of the entry at `index`, as the name sorts
    // compare it (byte by byte, a prefix first).
    const TNameKey& NameKey(int index) const { return FItems.NameKey(index); }
    // Sets one entry's mark, resetting its reason; false for a position
    // outside the list. No repaint.
    bool SetMarked(int index, bool marked) { return FItems.SetMarked(index, marked); }
    bool SetMarkReason(int index, TMarkReason reason) {
        return FItems.SetMarkReason(index, reason);
    }
    int MarkedCount() const;
    // Removes the entry at `index` (0-based). When it was current the entry
    // before it becomes current (the new first one when there is none before);
    // any other current entry stays current. Raises no event; false for a
    // position outside the list.
    bool DeleteItem(int index);

    // --- Current entry.
    int RowCount() const { return Count() + 1 < 2 ? 2 : Count() + 1; }
    int Row() const { return FRow; }
    // Makes `row` current, limited to 1 .. RowCount() - 1.
    void SetRow(int row);
    // Position of the current entry in Items(), -1 when the list is empty.
    int CurrentIndex() const { return FRow - 1 < Count() ? FRow - 1 : -1; }
    // The current entry, nullptr when the list is empty.
    const TFileItem* CurrentItem() const;
    // Makes current the first entry named exactly `name` (case-sensitive), or
    // row 1 when there is none.
    void SelectItemByName(const QByteArray& name);

    // --- Actions on the current entry (nothing happens with no entries).
    // "..": GoUpOneLevel; a folder: SetDirectory(JoinPath(Directory, Name));
    // a file: OnFileSelect(Name).
    void OpenCurrentItem();
    // Flips the current entry's mark, then moves one row down (not past the
    // last row).
    void ToggleMark();
    // Raises OnFileDelete with the current entry's name.
    void RequestDelete();

private:
    void Repaint();
    void DirectoryChanged();

    TFileItemList FItems;
    QByteArray FDirectory = "/";
    TVolumes FVolumes;
    TSortFile FSortFile = TSortFile::smNone;
    int FRow = 1;
};
