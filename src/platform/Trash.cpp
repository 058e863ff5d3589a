#include "Trash.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

TDeleteResult DeleteFileEntry(const QByteArray& path) {
    struct stat st {};
    if (path.isEmpty() || lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return TDeleteResult::Failed;
    // Qt's trash takes the path as text, which cannot carry every name: a
    // name that does not come back from its text would trash a look-alike.
    const QString text = QFile::decodeName(path);
    if (QFile::encodeName(text) == path && QFile::moveToTrash(text))
        return TDeleteResult::Trashed;
    if (unlink(path.constData()) == 0)
        return TDeleteResult::Deleted;
    return TDeleteResult::Failed;
}

TDeleteResult DeleteFileEntry(const QString& path) {
    return DeleteFileEntry(QFile::encodeName(path));
}
