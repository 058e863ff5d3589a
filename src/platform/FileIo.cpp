#include "FileIo.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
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

// Writes, flushes to the disk and closes, checking each step.
bool Finish(TFd& fd, QByteArrayView bytes, TFailure& failure) {
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size(), failure))
        return false;
    if (::fsync(fd.Get()) != 0)
        return failure.Set(errno);
    if (!fd.Close())
        return failure.Set(errno);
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

bool WriteInPlace(const QByteArray& name, QByteArrayView bytes, TFailure& failure) {
    TFd fd(::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        return failure.Set(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return failure.Set(errno);
    if (!S_ISREG(st.st_mode))
        return failure.Set(EINVAL);
    if (!RoomFor(fd.Get(), st.st_size, bytes.size(), failure))
        return false;
    if (::ftruncate(fd.Get(), 0) != 0)
        return failure.Set(errno);
    return Finish(fd, bytes, failure);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

enum class TReplace { Done, Failed, NoTemporary };

TReplace WriteReplacing(const QByteArray& name, const struct stat* old, QByteArrayView bytes,
                        TFailure& failure) {
    const QByteArray folder = FolderOf(name);
    // A short prefix of the name, so the temporary name is never too long.
    const QByteArray base = name.mid(folder.size()).left(64);
    QByteArray temporary = folder + '.' + base + ".XXXXXX";
    TFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        failure.Set(errno);
        return TReplace::NoTemporary;
    }
    const auto fail = [&] {
        ::unlink(temporary.constData());
        return TReplace::Failed;
    };
    if (old) {
        // Owner and group where permitted; changing them clears set-id
        // bits, so the mode follows.
        if (::fchown(fd.Get(), old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd.Get(), uid_t(-1), old->st_gid);
    }
    if (::fchmod(fd.Get(), old ? (old->st_mode & 07777) : NewFileMode()) != 0) {
        failure.Set(errno);
        return fail();
    }
    if (!Finish(fd, bytes, failure))
        return fail();
    if (::rename(temporary.constData(), name.constData()) != 0) {
        failure.Set(errno);
        return fail();
    }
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

constexpr size_t kCompareBlock = 256 * 1024;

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
