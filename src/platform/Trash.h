#pragma once

#include <QString>

enum class TDeleteResult { Trashed, Deleted, Failed };

// Moves a file to the trash, or deletes it for good when that is not
// possible. Folders are never deleted.
TDeleteResult DeleteFileEntry(const QString& path);
