// GIO first: Qt's keyword macros would clash with its headers.
#include <gio/gio.h>

#include "Trash.h"

#include <QFile>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct TErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// GIO's own code for local files: it writes escaped records, creates a
// missing data folder, and uses a volume's own trash with relative paths.
bool MoveToTrash(const QByteArray& path) {
    const std::unique_ptr<GFile, TUnref> file(
        g_vfs_get_file_for_path(g_vfs_get_local(), path.constData()));
    GError* raw = nullptr;
    const bool moved = g_file_trash(file.get(), nullptr, &raw);
    const std::unique_ptr<GError, TErrorFree> error(raw);
    return moved;
}

} // namespace

TDeleteResult DeleteFileEntry(const QByteArray& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return TDeleteResult::Failed;
    if (MoveToTrash(path))
        return TDeleteResult::Trashed;
    if (::unlink(path.constData()) == 0)
        return TDeleteResult::Deleted;
    return TDeleteResult::Failed;
}

TDeleteResult DeleteFileEntry(const QString& path) {
    return DeleteFileEntry(QFile::encodeName(path));
}
