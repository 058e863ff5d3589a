// GIO first: Qt's keyword macros would clash with its headers.
#include <gio/gio.h>

#include "Trash.h"

#include <QFile>

#include <algorithm>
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
bool GioTrash(const QByteArray& path) {
    const std::unique_ptr<GFile, TUnref> file(
        g_vfs_get_file_for_path(g_vfs_get_local(), path.constData()));
    GError* raw = nullptr;
    const bool moved = g_file_trash(file.get(), nullptr, &raw);
    const std::unique_ptr<GError, TErrorFree> error(raw);
    return moved;
}

bool IsEntry(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

TTrashResult MoveToTrash(const QByteArray& path) {
    if (!IsEntry(path))
        return TTrashResult::Failed;
    if (GioTrash(path))
        return TTrashResult::Trashed;
    // A folder that lets no name go keeps the file from the trash and from
    // a deletion alike.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : path.left(std::max<qsizetype>(slash, 1));
    if (!IsEntry(path) || ::access(folder.constData(), W_OK | X_OK) != 0)
        return TTrashResult::Failed;
    return TTrashResult::NoTrash;
}

TTrashResult MoveToTrash(const QString& path) {
    return MoveToTrash(QFile::encodeName(path));
}

bool DeleteForGood(const QByteArray& path) {
    return IsEntry(path) && ::unlink(path.constData()) == 0;
}
