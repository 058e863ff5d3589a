#pragma once

// Ways to make writing fail or to lose rights, for tests of the writers.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Every write past maxBytes into a regular file fails (EFBIG) while this
// lives: a real write failure from the kernel, for every user.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t maxBytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &FOld); }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
};

// Root acts as "nobody" while this lives, so folder rights count; for
// other users it changes nothing (their rights count already).
class TAsPlainUser {
public:
    TAsPlainUser() {
        if (geteuid() != 0)
            return;
        FSwitched = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~TAsPlainUser() {
        if (FSwitched) {
            (void)seteuid(0);
            (void)setegid(0);
        }
    }
    TAsPlainUser(const TAsPlainUser&) = delete;
    TAsPlainUser& operator=(const TAsPlainUser&) = delete;
    bool Active() const { return geteuid() != 0; }

private:
    bool FSwitched = false;
};

// A small tmpfs of its own, mounted when the test runs as root and may
// mount; Reason() says why not otherwise.
class TSmallVolume {
public:
    explicit TSmallVolume(int kilobytes, const char* rootMode = "0777") {
        if (geteuid() != 0) {
            FReason = QStringLiteral("mounting a small file system needs root");
            return;
        }
        const QByteArray path = QFile::encodeName(FDir.path());
        const QByteArray options =
            "size=" + QByteArray::number(kilobytes) + "k,mode=" + QByteArray(rootMode);
        if (mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0) {
            FReason = QStringLiteral("cannot mount a tmpfs here: ") + qt_error_string(errno);
            return;
        }
        FMounted = true;
    }
    ~TSmallVolume() {
        if (FMounted)
            umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
    }
    TSmallVolume(const TSmallVolume&) = delete;
    TSmallVolume& operator=(const TSmallVolume&) = delete;
    bool Mounted() const { return FMounted; }
    QString Reason() const { return FReason; }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }
    QString Path() const { return FDir.path(); }

    // Fills the volume with one file until no byte more fits.
    void Fill() const {
        QFile filler(FilePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
    }

private:
    QTemporaryDir FDir;
    bool FMounted = false;
    QString FReason;
};

// An ext4 volume in an image file, loop-mounted when the test runs as root
// and the tools are there; Reason() says why not otherwise. Unlike tmpfs it
// counts as a user's volume (with a trash of its own).
class TLoopVolume {
public:
    TLoopVolume() {
        if (geteuid() != 0) {
            FReason = QStringLiteral("mounting a volume image needs root");
            return;
        }
        const QString image = FDir.filePath(QStringLiteral("image"));
        FMount = FDir.filePath(QStringLiteral("mnt"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024) ||
            !QDir().mkdir(FMount)) {
            FReason = QStringLiteral("cannot make the volume image");
            return;
        }
        file.close();
        if (QProcess::execute(QStringLiteral("mkfs.ext4"), {"-q", "-F", image}) != 0) {
            FReason = QStringLiteral("mkfs.ext4 is missing or failed");
            return;
        }
        if (QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, FMount}) != 0) {
            FReason = QStringLiteral("cannot loop-mount an image here");
            return;
        }
        FMounted = true;
    }
    ~TLoopVolume() {
        if (FMounted)
            QProcess::execute(QStringLiteral("umount"), {FMount});
    }
    TLoopVolume(const TLoopVolume&) = delete;
    TLoopVolume& operator=(const TLoopVolume&) = delete;
    bool Mounted() const { return FMounted; }
    QString Reason() const { return FReason; }
    QString Path() const { return FMount; }
    QString FilePath(const QString& name) const { return FMount + '/' + name; }

private:
    QTemporaryDir FDir;
    QString FMount;
    bool FMounted = false;
    QString FReason;
};

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool WriteFixture(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

inline ino_t InodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Names in a folder besides the given ones, so leftover temporary files show.
inline QStringList OtherEntries(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}
