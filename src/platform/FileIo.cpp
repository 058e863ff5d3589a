#include "FileIo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

class TFd {
public:
    explicit TFd(int fd) : FFd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    // Closes now, so an error of the last write-back is seen.
    bool Close() {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

// Remembers the first failure's reason.
struct TFailure {
    int Errno = 0;
    bool Set(int code) {
        if (Errno == 0)
            Errno = code;
        return false;
    }
    QString Text() const { return qt_error_string(Errno); }
};

bool WriteAll(int fd, const char* data, qint64 size, TFailure& failure) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failure.Set(errno);
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray("./") : name.left(slash + 1);
}

// The file a name stands for after following its symbolic links, also when
// the last one names a file that does not exist yet.
bool FollowLinks(QByteArray& name, TFailure& failure) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return failure.Set(errno);
        target.truncate(length);
        name = target.startsWith('/') ? target : FolderOf(name) + target;
    }
    return failure.Set(ELOOP);
}

// Whether the new content fits where the old one stands, so writing in
// place does not stop halfway on a full disk.
bool RoomFor(int fd, qint64 oldSize, qint64 newSize, TFailure& failure) {
    struct statvfs fs {};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_frsize == 0)
        return true; // nothing known; the writes are still checked
    const auto blocks = [&](qint64 size) {
        return (quint64(size) + fs.f_frsize - 1) / fs.f_frsize;
    };
    const quint64 free = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    if (blocks(newSize) > blocks(oldSize) + free)
        return failure.Set(ENOSPC);
    return true;
}

// A file's name as the start of the names of its helper files: at most this
// many bytes of it, so every helper's name stays within the system's limit.
constexpr qsizetype kBaseLength = 200;
constexpr char kSaveTag[] = ".quorvane-save-";
constexpr qsizetype kUniqueLength = 6; // the XXXXXX of mkostemp
constexpr char kBackupTag[] = ".quorvane-backup";
constexpr int kBackupNames = 100;

QByteArray BaseOf(const QByteArray& name) {
    return name.mid(FolderOf(name).size()).left(kBaseLength);
}

QByteArray SavePattern(const QByteArray& folder, const QByteArray& base) {
    return folder + '.' + base + kSaveTag + QByteArray(kUniqueLength, 'X');
}

bool IsSaveFileOf(const QByteArray& entry, const QByteArray& base) {
    const QByteArray head = '.' + base + kSaveTag;
    if (entry.size() != head.size() + kUniqueLength || !entry.startsWith(head))
        return false;
    for (const char c : entry.mid(head.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// A helper file made with mkostemp, locked while it is in use so that
// another save's tidying leaves it alone; removed unless kept.
class THelperFile {
public:
    // False with errno set when the folder takes no new file.
    bool Create(const QByteArray& folder, const QByteArray& base) {
        FName = SavePattern(folder, base);
        FFd = ::mkostemp(FName.data(), O_CLOEXEC);
        if (FFd < 0) {
            FName.clear(); // nothing of ours to remove
            return false;
        }
        (void)::flock(FFd, LOCK_EX | LOCK_NB);
        return true;
    }
    THelperFile() = default;
    THelperFile(const THelperFile&) = delete;
    THelperFile& operator=(const THelperFile&) = delete;
    ~THelperFile() {
        if (FFd >= 0)
            ::close(FFd);
        if (!FKept && !FName.isEmpty())
            ::unlink(FName.constData());
    }
    int Fd() const { return FFd; }
    const QByteArray& Name() const { return FName; }
    void Renamed(const QByteArray& name) { FName = name; }
    void Keep() { FKept = true; }
    void Drop() {
        if (!FName.isEmpty())
            ::unlink(FName.constData());
        FName.clear();
    }
    bool Close() {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    QByteArray FName;
    int FFd = -1;
    bool FKept = false;
};

// Removes what a save of this file left behind when it was cut short: only
// regular files named exactly as that file's temporary files are named, and
// none that a running save still holds.
void RemoveLeftovers(const QByteArray& folder, const QByteArray& base) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (!IsSaveFileOf(name, base))
            continue;
        TFd fd(::openat(::dirfd(dir.get()), entry->d_name,
                        O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat st {};
        if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        (void)::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

bool SyncFolder(const QByteArray& folder) {
    TFd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

// Copies the whole of one open file into another, from the start of both.
bool CopyContent(int from, int to, TFailure& failure) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(buffer.size()), at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure.Set(errno);
        }
        if (got == 0)
            return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.constData() + done, size_t(got - done), at);
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return failure.Set(errno);
            }
            done += put;
            at += put;
        }
    }
}

// The user's own folder for copies of files whose folder takes none.
QByteArray UserBackupFolder() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QFile::encodeName(data + QStringLiteral("/Ulvenmark/Backup/"));
}

// Gives a complete helper file the first free backup name: base, then
// base-2, base-3 and so on; a backup left by a save that was cut short may
// be the only whole copy of its file, so none is ever replaced.
bool NameBackup(THelperFile& copy, const QByteArray& folder, const QByteArray& base,
                TFailure& failure) {
    for (int n = 1; n <= kBackupNames; ++n) {
        const QByteArray name =
            folder + base + kBackupTag + (n > 1 ? '-' + QByteArray::number(n) : QByteArray());
        if (::renameat2(AT_FDCWD, copy.Name().constData(), AT_FDCWD, name.constData(),
                        RENAME_NOREPLACE) == 0) {
            copy.Renamed(name);
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return failure.Set(errno);
        // A file system without that rename: a second name, then the first
        // one dropped; a link, too, never replaces a name.
        if (::link(copy.Name().constData(), name.constData()) == 0) {
            ::unlink(copy.Name().constData());
            copy.Renamed(name);
            return true;
        }
        if (errno != EEXIST)
            return failure.Set(errno);
    }
    return failure.Set(EEXIST);
}

// A whole copy of the open file's content, synced and under its backup name,
// beside the file or, when its folder takes no new file, in the user's
// backup folder if that is on the same volume.
bool MakeBackup(int fd, const QByteArray& name, const struct stat& st, THelperFile& copy,
                TFailure& failure) {
    QByteArray folder = FolderOf(name);
    const QByteArray base = BaseOf(name);
    if (!copy.Create(folder, base)) {
        if (errno != EACCES && errno != EPERM && errno != EROFS)
            return failure.Set(errno);
        const int besideError = errno;
        folder = UserBackupFolder();
        struct stat there {};
        if (!QDir().mkpath(QFile::decodeName(folder)) || ::stat(folder.constData(), &there) != 0 ||
            there.st_dev != st.st_dev)
            return failure.Set(besideError);
        RemoveLeftovers(folder, base);
        if (!copy.Create(folder, base))
            return failure.Set(besideError);
    }
    // The file's owner may read the copy; nobody else.
    if (::fchown(copy.Fd(), st.st_uid, st.st_gid) != 0)
        (void)::fchown(copy.Fd(), uid_t(-1), st.st_gid);
    (void)::fchmod(copy.Fd(), S_IRUSR | S_IWUSR);
    if (!CopyContent(fd, copy.Fd(), failure))
        return false;
    if (::fsync(copy.Fd()) != 0)
        return failure.Set(errno);
    if (!NameBackup(copy, folder, base, failure))
        return false;
    // The copy's name must last before the file is cut (a file system that
    // cannot sync a folder has nothing to sync).
    if (!SyncFolder(folder) && errno == EIO)
        return failure.Set(EIO);
    return true;
}

// Writes a file in place, keeping a whole copy of the old content until the
// new one is written and synced: a crash in between leaves the copy (see
// MakeBackup) for the user, a failed write puts the old content back.
bool WriteInPlace(const QByteArray& name, QByteArrayView bytes, TFailure& failure) {
    TFd fd(::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        return failure.Set(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return failure.Set(errno);
    if (!S_ISREG(st.st_mode))
        return failure.Set(EINVAL);
    THelperFile backup;
    if (!MakeBackup(fd.Get(), name, st, backup, failure))
        return false;
    if (!RoomFor(fd.Get(), st.st_size, bytes.size(), failure))
        return false;
    if (::ftruncate(fd.Get(), 0) != 0 || !WriteAll(fd.Get(), bytes.data(), bytes.size(), failure) ||
        ::fsync(fd.Get()) != 0) {
        failure.Set(errno);
        TFailure restore;
        if (::ftruncate(fd.Get(), 0) != 0 || !CopyContent(backup.Fd(), fd.Get(), restore) ||
            ::fsync(fd.Get()) != 0 || !fd.Close())
            backup.Keep(); // the old content is in the backup only
        return false;
    }
    if (!fd.Close()) {
        failure.Set(errno);
        backup.Keep();
        return false;
    }
    backup.Drop();
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

enum class TReplace { Done, Failed, NoTemporary };

TReplace WriteReplacing(const QByteArray& name, const struct stat* old, QByteArrayView bytes,
                        TFailure& failure) {
    THelperFile temporary;
    if (!temporary.Create(FolderOf(name), BaseOf(name))) {
        failure.Set(errno);
        return TReplace::NoTemporary;
    }
    if (old) {
        // Owner and group where permitted; changing them clears set-id
        // bits, so the mode follows.
        if (::fchown(temporary.Fd(), old->st_uid, old->st_gid) != 0)
            (void)::fchown(temporary.Fd(), uid_t(-1), old->st_gid);
    }
    if (::fchmod(temporary.Fd(), old ? (old->st_mode & 07777) : NewFileMode()) != 0) {
        failure.Set(errno);
        return TReplace::Failed;
    }
    if (!WriteAll(temporary.Fd(), bytes.data(), bytes.size(), failure))
        return TReplace::Failed;
    if (::fsync(temporary.Fd()) != 0 || !temporary.Close()) {
        failure.Set(errno);
        return TReplace::Failed;
    }
    if (::rename(temporary.Name().constData(), name.constData()) != 0) {
        failure.Set(errno);
        return TReplace::Failed;
    }
    temporary.Keep();
    return TReplace::Done;
}

} // namespace

TReadResult ReadSmallFile(const QString& path, qint64 maxBytes) {
    TReadResult result;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return result;
    const auto unreadable = [&result](int code) {
        result.Status = TReadStatus::Unreadable;
        result.Error = qt_error_string(code);
        result.Bytes.clear();
        return result;
    };
    TFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        return errno == ENOENT || errno == ENOTDIR ? result : unreadable(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return unreadable(errno);
    if (S_ISDIR(st.st_mode))
        return unreadable(EISDIR);
    if (!S_ISREG(st.st_mode))
        return unreadable(EINVAL);
    if (st.st_size > maxBytes)
        return unreadable(EFBIG);
    // One byte more than allowed, so a file that grew is noticed.
    result.Bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
    qsizetype used = 0;
    for (;;) {
        if (used == result.Bytes.size()) {
            if (used > maxBytes)
                return unreadable(EFBIG);
            result.Bytes.resize(qsizetype(std::min<qint64>(used * 2 + 4096, maxBytes + 1)));
        }
        const ssize_t got =
            ::read(fd.Get(), result.Bytes.data() + used, size_t(result.Bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return unreadable(errno);
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > maxBytes)
        return unreadable(EFBIG);
    result.Bytes.truncate(used);
    result.Status = TReadStatus::Read;
    return result;
}

bool SaveFileBytes(const QString& path, QByteArrayView bytes, QString* error) {
    return SaveFileBytes(QFile::encodeName(path), bytes, error);
}

bool SaveFileBytes(const QByteArray& path, QByteArrayView bytes, QString* error) {
    TFailure failure;
    const auto done = [&](bool ok) {
        if (error)
            *error = ok ? QString() : failure.Text();
        return ok;
    };
    QByteArray name = path;
    if (name.isEmpty())
        return done(failure.Set(ENOENT));
    if (!FollowLinks(name, failure))
        return done(false);
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return done(failure.Set(errno));
    if (exists && S_ISDIR(old.st_mode))
        return done(failure.Set(EISDIR));
    if (exists && !S_ISREG(old.st_mode))
        return done(failure.Set(EINVAL)); // a FIFO or device is no file to save into
    // A file the user may not write is not replaced, even where its folder
    // would let a new file take its name.
    if (exists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return done(failure.Set(errno));
    RemoveLeftovers(FolderOf(name), BaseOf(name));
    if (exists && old.st_nlink > 1)
        return done(WriteInPlace(name, bytes, failure));
    switch (WriteReplacing(name, exists ? &old : nullptr, bytes, failure)) {
    case TReplace::Done:
        return done(true);
    case TReplace::Failed:
        return done(false);
    case TReplace::NoTemporary:
        break;
    }
    // The folder takes no new file; a file that is writable itself is still
    // written, in place.
    if (exists && (failure.Errno == EACCES || failure.Errno == EPERM)) {
        failure = {};
        return done(WriteInPlace(name, bytes, failure));
    }
    return done(false);
}

namespace {

constexpr size_t kCompareBlock = size_t{256} * 1024;

// Fills the block as far as the file goes; the bytes read, or -1.
ssize_t ReadBlock(int fd, char* block, size_t size) {
    size_t used = 0;
    while (used < size) {
        const ssize_t got = ::read(fd, block + used, size - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        used += size_t(got);
    }
    return ssize_t(used);
}

// Opened without waiting, so that a FIFO cannot block until a writer comes.
int OpenForReading(const QByteArray& path) {
    return ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// A regular file, from now on read with waiting like any other.
bool IsRegular(const TFd& fd, struct stat& st) {
    return fd.Valid() && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK) == 0;
}

} // namespace

TFileBytesComparer::TResult TFileBytesComparer::Compare(const QByteArray& a, const QByteArray& b,
                                                        const std::function<bool()>& keepGoing) {
    const TFd fa(OpenForReading(a));
    const TFd fb(OpenForReading(b));
    struct stat sa {};
    struct stat sb {};
    if (!IsRegular(fa, sa) || !IsRegular(fb, sb))
        return TResult::Unreadable;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return TResult::Equal;
    if (sa.st_size != sb.st_size)
        return TResult::Different;
    FBlockA.resize(kCompareBlock);
    FBlockB.resize(kCompareBlock);
    ::posix_fadvise(fa.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    ::posix_fadvise(fb.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    for (;;) {
        if (keepGoing && !keepGoing())
            return TResult::Stopped;
        const ssize_t gotA = ReadBlock(fa.Get(), FBlockA.data(), kCompareBlock);
        const ssize_t gotB = ReadBlock(fb.Get(), FBlockB.data(), kCompareBlock);
        if (gotA < 0 || gotB < 0)
            return TResult::Unreadable;
        // Lengths that part mean a file changed while it was read.
        if (gotA != gotB || std::memcmp(FBlockA.data(), FBlockB.data(), size_t(gotA)) != 0)
            return TResult::Different;
        if (size_t(gotA) < kCompareBlock) // a block is filled unless the file ends
            return TResult::Equal;
    }
}

void RemoveLeftoverSaveFiles(const QByteArray& path) {
    QByteArray name = path;
    TFailure ignored;
    if (name.isEmpty() || !FollowLinks(name, ignored))
        return;
    RemoveLeftovers(FolderOf(name), BaseOf(name));
}

void RemoveLeftoverSaveFiles(const QString& path) {
    RemoveLeftoverSaveFiles(QFile::encodeName(path));
}
