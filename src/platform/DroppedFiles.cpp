/*
 * Turns the URI list of a drag into local paths, kept as bytes. Each line goes through LocalPath,
 * and the first address it cannot use empties the whole result, so a drag is never taken in part.
 * The two narrower functions then check the number of paths and ask the file system which are
 * folders.
 */
#include "DroppedFiles.h"

#include "Paths.h"

#include <QMimeData>
#include <sys/stat.h>

namespace {

// Links are followed, so a link to a folder is a folder; a path that cannot be examined counts as
// none.
bool IsFolder(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The path of a "file:" address, escapes undone; empty for anything else.
QByteArray LocalPath(QByteArray address) {
    const QByteArray scheme = "file:";
    if (address.left(scheme.size()).toLower() != scheme)
        return {};
    address.remove(0, scheme.size());
    if (address.startsWith("//")) {
        const qsizetype slash = address.indexOf('/', 2);
        if (slash < 0)
            return {};
        const QByteArray host = address.mid(2, slash - 2).toLower();
        if (!host.isEmpty() && host != "localhost")
            return {};
        address.remove(0, slash);
    }
    // A query or fragment has no place in a file's address.
    if (!address.startsWith('/') || address.contains('?') || address.contains('#'))
        return {};
    // Decoded only after the checks above, so an escaped "%3F" or "%23" stays part of the name.
    const QByteArray path = QByteArray::fromPercentEncoding(address);
    return path.contains('\0') ? QByteArray() : path;
}

} // namespace

QByteArrayList DroppedLocalPaths(const QMimeData& data) {
    const QByteArray list = data.data(QStringLiteral("text/uri-list"));
    QByteArrayList paths;
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed(); // lines end in CR LF
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QByteArray path = LocalPath(line);
        if (path.isEmpty())
            return {};
        paths.append(path);
    }
    return paths;
}

QByteArrayList DroppedTextFiles(const QMimeData& data) {
    QByteArrayList paths = DroppedLocalPaths(data); // not const: returned by move
    if (paths.isEmpty() || paths.size() > 2)
        return {};
    for (const QByteArray& path : paths)
        if (IsFolder(path))
            return {};
    return paths;
}

QByteArray DroppedFolder(const QMimeData& data) {
    const QByteArrayList paths = DroppedLocalPaths(data);
    if (paths.size() != 1 || !IsFolder(paths[0]))
        return {};
    return IncludeTrailingSlash(paths[0]);
}
