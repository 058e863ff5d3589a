/*
 * Builds the list of mounted volumes worth showing, and works out from such a list which volume a
 * path lies on and whether it is ready. SystemVolumes asks Qt afresh on each call, while the other
 * functions take the list as an argument and keep no state. Roots and paths get a trailing slash
 * before they are compared, so a plain string prefix respects folder boundaries. "/" counts as a
 * volume even when the list lacks it.
 */
#include "Drives.h"

#include <algorithm>

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include "Paths.h"

namespace {

// Kernel and container plumbing that no user browses for files.
bool IsPseudoFileSystem(const QByteArray& type) {
    static const QSet<QByteArray> kPseudo = {
        "proc",     "sysfs",   "devtmpfs",        "devpts",     "cgroup", "cgroup2",   "securityfs",
        "debugfs",  "tracefs", "configfs",        "fusectl",    "mqueue", "hugetlbfs", "pstore",
        "bpf",      "autofs",  "binfmt_misc",     "rpc_pipefs", "nsfs",   "efivarfs",  "selinuxfs",
        "squashfs", "ramfs",   "fuse.gvfsd-fuse", "fuse.portal"};
    return kPseudo.contains(type);
}

bool IsSystemMountPoint(const QString& root) {
    static const QStringList kHidden = {"/proc/",           "/sys/",     "/dev/", "/run/", "/snap/",
                                        "/var/lib/docker/", "/boot/efi/"};
    // Must come before the prefix test: "/run/" in the list would otherwise hide media mounted
    // under /run/media/.
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;
    return std::any_of(kHidden.begin(), kHidden.end(),
                       [&](const QString& prefix) { return root.startsWith(prefix); });
}

// Both arguments need their trailing slash: "/mnt/a/" covers "/mnt/a/b/" but not "/mnt/ab/".
bool RootCovers(const QString& root, const QString& folder) {
    return folder.startsWith(root);
}

} // namespace

QList<TVolume> SystemVolumes() {
    QList<TVolume> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& info : mounted) {
        if (!info.isValid())
            continue;
        const QString root = IncludeTrailingSlash(info.rootPath());
        // "/" skips the filters, so a system whose root is, say, squashfs still lists it.
        if (root != QLatin1String("/")) {
            // Bind-mounted single files (e.g. /etc/hosts in a container) are not volumes.
            if (IsPseudoFileSystem(info.fileSystemType()) || IsSystemMountPoint(root) ||
                !QFileInfo(info.rootPath()).isDir())
                continue;
        }
        volumes.append({root, info.isReady()});
    }
    return volumes;
}

QStringList DriveList(const QList<TVolume>& volumes) {
    QStringList roots;
    for (const TVolume& v : volumes) {
        if (IsAbsolutePath(v.Root))
            roots.append(IncludeTrailingSlash(v.Root));
    }
    // Added unconditionally; a second "/" from the volumes goes with the other duplicates. Sorting
    // has to come first, as std::unique drops only adjacent equals.
    roots.append(QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots; // "/" sorts before every other absolute path
}

QString DriveOf(const QString& path, const QList<TVolume>& volumes) {
    if (!IsAbsolutePath(path))
        return {};
    const QString folder = IncludeTrailingSlash(path);
    QString best = QStringLiteral("/");
    for (const TVolume& v : volumes) {
        const QString root = IncludeTrailingSlash(v.Root);
        // The longest covering root wins: for "/mnt/usb/x", the root "/mnt/usb/" (9 characters)
        // replaces "/" (1).
        if (IsAbsolutePath(root) && root.size() > best.size() && RootCovers(root, folder))
            best = root;
    }
    return best;
}

bool DriveReady(const QString& path, const QList<TVolume>& volumes) {
    const QString drive = DriveOf(path, volumes);
    if (drive.isEmpty())
        return false;
    bool listed = false;
    for (const TVolume& v : volumes) {
        // A root may be listed more than once; one ready entry is enough, so an unready one does
        // not end the search.
        if (IncludeTrailingSlash(v.Root) == drive) {
            if (v.Ready)
                return true;
            listed = true;
        }
    }
    // The root is always a volume, even when the source does not list it.
    return !listed && drive == QLatin1String("/");
}
