/*
 * Lists one folder by walking its directory stream and looking up each name relative to the open
 * folder. That lookup gives the kind, size and time; if it fails, the directory record supplies
 * the kind, and size and time stay 0.
 */
#include "FolderScan.h"

#include <cstring>
#include <memory>

#include <QDateTime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "Paths.h"

namespace {

struct TDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool SameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

double WriteDate(const struct stat& st) {
    // Drops the part below a millisecond: 5 s and 1,999,999 ns give 5001.
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    return FileTimeToDate(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

} // namespace

bool ScanFolder(const QByteArray& folder, TFileItemList& items) {
    items.Clear();
    std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.constData()));
    if (!dir)
        return false;
    const int fd = dirfd(dir.get());
    struct stat self {};
    const bool haveSelf = fstat(fd, &self) == 0;

    std::int32_t index = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0)
            continue;
        struct stat st {};
        // The second lookup takes the link itself, so a broken link still has a date and size.
        const bool known =
            fstatat(fd, name, &st, 0) == 0 || fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        TFileItem item;
        if (std::strcmp(name, "..") == 0) {
            if (haveSelf && known && SameNode(st, self))
                continue;
            item.Kind = TFileKind::fkParent;
        } else if (known ? S_ISDIR(st.st_mode) : entry->d_type == DT_DIR) {
            item.Kind = TFileKind::fkFolder;
        } else {
            item.Kind = TFileKind::fkFile;
            item.Size = known ? qint64(st.st_size) : 0;
        }
        // Counts only entries that are kept, so the numbers run from 0 without gaps, and
        // CompareFolders can key entry pairs by them.
        item.Index = index++;
        item.Name = QByteArray(name);
        item.Date = known ? WriteDate(st) : 0.0;
        items.Append(std::move(item));
    }
    return true;
}
