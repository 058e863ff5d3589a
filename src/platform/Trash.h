#pragma once

#include <QByteArray>
#include <QString>

enum class TDeleteResult { Trashed, Deleted, Failed };

// Moves a file to the trash, or deletes it for good when that is not
// possible. Folders are never deleted. `path` is the bytes the system named
// the file with.
TDeleteResult DeleteFileEntry(const QByteArray& path);
// A path the user typed, in the locale's encoding.
TDeleteResult DeleteFileEntry(const QString& path);
