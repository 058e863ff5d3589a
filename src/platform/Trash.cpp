#include "Trash.h"

#include <QFile>
#include <QFileInfo>

TDeleteResult DeleteFileEntry(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || (info.isDir() && !info.isSymLink()))
        return TDeleteResult::Failed;
    if (QFile::moveToTrash(path))
        return TDeleteResult::Trashed;
    if (QFile::remove(path))
        return TDeleteResult::Deleted;
    return TDeleteResult::Failed;
}
