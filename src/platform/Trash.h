#pragma once

#include <QByteArray>
#include <QString>

enum class TDeleteResult { Trashed, Deleted, Failed };

// Moves a file to the freedesktop trash (the home trash, or the trash of
// the file's own volume), or deletes it for good when no trash can take
// it. A symbolic link is trashed itself, never the file it names, also when
// it is broken or loops. Folders are never deleted. The name is the bytes
// the system gave.
TDeleteResult DeleteFileEntry(const QByteArray& path);
// A path the user typed, in the locale's encoding.
TDeleteResult DeleteFileEntry(const QString& path);
