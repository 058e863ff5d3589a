#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// Reading small files whole and writing files so that a failure never
// leaves a damaged or emptied file behind.

// Settings and language files are a few kilobytes; anything near this is
// not one of them (and /dev/zero would never end).
constexpr qint64 kMaxSmallFileSize = qint64{4} * 1024 * 1024;

enum class TReadStatus { Read, Missing, Unreadable };

struct TReadResult {
    TReadStatus Status = TReadStatus::Missing;
    QByteArray Bytes;
    QString Error; // the reason when Unreadable
};

// Reads a regular file of at most maxBytes. Missing: no such file (or a
// folder on the way is missing). Unreadable: anything else that keeps the
// whole file from being read: no permission, a folder, a FIFO, a device, a
// file larger than maxBytes. Never waits for a FIFO's writer.
TReadResult ReadSmallFile(const QString& path, qint64 maxBytes = kMaxSmallFileSize);

// Writes bytes as the file's whole new content. The file is replaced by a
// complete temporary copy written beside it, which keeps the old content
// whole when anything fails (a full disk, a write error, a size limit) and
// keeps the file's mode, and its owner and group where the process may set
// them. A symbolic link is followed, so the file it names is written. A file
// the user may not write is left alone (root may write any). In two cases
// the file is written in place instead: it has more than one hard link (the
// other names must see the new text), or the folder cannot take a temporary
// file while the file itself is writable. Then a whole copy of the old
// content is made first, synced and kept until the new content is written
// and synced: "NAME.quorvane-backup" beside the file, or, when the folder
// takes no file, in $XDG_DATA_HOME/Ulvenmark/Backup/ if that lies on the
// same volume ("-2", "-3", ... appended while the name is taken: a backup
// left by a crash is never replaced). Without room for that copy nothing
// is written. A failed write in place puts the old content back.
// Temporary files are ".NAME.quorvane-save-XXXXXX"; one that a save cut
// short left behind is removed at the next save of the same file. Only
// regular files (or new names) are written. On failure the reason is put
// in error.
bool SaveFileBytes(const QByteArray& path, QByteArrayView bytes, QString* error = nullptr);
// A path the user typed, in the locale's encoding.
bool SaveFileBytes(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Compares two files byte for byte, a block at a time, so a file of any size
// costs two blocks of memory. Kept across many comparisons so that the
// blocks are allocated once.
class TFileBytesComparer {
public:
    enum class TResult { Equal, Different, Unreadable, Stopped };

    // Only regular files are read, opened without waiting (a FIFO never
    // blocks); anything else, and a file that cannot be opened or read, is
    // Unreadable. The same file under two names is Equal without reading.
    // keepGoing, when given, is asked before every block; false gives Stopped.
    TResult Compare(const QByteArray& a, const QByteArray& b,
                    const std::function<bool()>& keepGoing = {});

private:
    std::vector<char> FBlockA, FBlockB;
};
// Removes the temporary files that saves of this file, cut short, left
// beside it; none that a running save still uses. Backups are kept.
void RemoveLeftoverSaveFiles(const QByteArray& path);
void RemoveLeftoverSaveFiles(const QString& path);
