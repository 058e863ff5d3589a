#pragma once

#include <functional>

class TFileListModel;
struct TFileItem;

// Marks every entry of `a` that has no identical entry (same lower-case name,
// size, kind and time to the millisecond) in `b`. Leaves both sorted by
// lower-case name; the caller restores their sort modes.
void CompareListings(TFileListModel& a, TFileListModel& b);

// What Compare Folders looks at beyond the listings; both off at first.
struct TFolderOptions {
    // Two files of the same name and size but other times are compared byte
    // for byte, and count as identical when their bytes are.
    bool Contents = false;
    // A folder on both sides counts as identical when everything inside it
    // does, by the same rules, however deep; its own time does not count.
    bool Subfolders = false;

    bool Any() const { return Contents || Subfolders; }
    friend bool operator==(const TFolderOptions&, const TFolderOptions&) = default;
};

// Asked often while a comparison reads the disk, with how many of the listed
// entries of both panels are done; false stops the comparison.
using TFolderKeepGoing = std::function<bool(int done, int total)>;

// Marks the entries of both listings that have no identical entry on the
// other side, as CompareListings(left, right) and then (right, left) do, which
// is exactly what happens with both options off. With an option on, files
// and folders are read from the disk: a file or folder that cannot be read
// counts as different, a symbolic link that leads back into a folder being
// compared is not followed again (two such links count as identical when
// they lead back equally far), and with Contents on every marked entry gets
// its reason (only on this side, or different). Returns false when
// keepGoing stopped it; every mark and reason is then as it was before the
// call. Both lists are left sorted by lower-case name either way.
bool CompareFolders(TFileListModel& left, TFileListModel& right, const TFolderOptions& options,
                    const TFolderKeepGoing& keepGoing = {});
