#pragma once

// Real folders on disk for the file-list tests: sizes written, write times set.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Drives.h"
#include "FileListModel.h"

namespace fixture {

inline void SetWriteTime(const QString& path, const QDateTime& local) {
    timespec times[2];
    times[0].tv_sec = local.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1] = times[0];
    QVERIFY2(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0,
             qPrintable(path));
}

inline void MakeFile(const QString& path, qint64 size, const QDateTime& local) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, qPrintable(path));
    const bool sized = ::ftruncate(fd, off_t(size)) == 0; // sparse: no data written
    ::close(fd);
    QVERIFY(sized);
    SetWriteTime(path, local);
}

inline void MakeFolder(const QString& path, const QDateTime& local) {
    QVERIFY(QDir().mkpath(path));
    SetWriteTime(path, local);
}

inline QDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// Folder t/ of the tests: two folders and four files, with two files written
// at the same second so that date ties are broken by name.
inline void MakeExampleFolder(const QString& t) {
    MakeFolder(t + "src", At(2001, 3, 4, 10, 0));
    MakeFolder(t + "Docs", At(2001, 3, 5, 10, 0));
    MakeFile(t + "readme.TXT", 120, At(2001, 3, 5, 14, 7, 9));
    MakeFile(t + "a.c", 300, At(2001, 3, 5, 14, 7, 9));
    MakeFile(t + "B.txt", 120, At(2000, 1, 1, 8, 30));
    MakeFile(t + "Makefile", 50, At(2002, 6, 1, 23, 59));
    SetWriteTime(t, At(2003, 1, 1, 0, 0)); // after the entries were made
}

inline QStringList Names(const TFileListModel& model) {
    QStringList names;
    for (const TFileItem& item : model.Items())
        names << item.Name;
    return names;
}

// Every volume ready, whatever this machine mounts.
inline TVolumes AllDrivesReady() {
    return TVolumes([] { return QList<TVolume>{{"/", true}}; });
}

// A model that goes by AllDrivesReady.
struct TReadyModel : TFileListModel {
    TReadyModel() { SetVolumes(AllDrivesReady()); }
};

} // namespace fixture
