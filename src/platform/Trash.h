#pragma once

#include <QByteArray>
#include <QString>

enum class TTrashResult { Trashed, NoTrash, Failed };

// Moves a file to the freedesktop trash (the home trash, or the trash of
// the file's own volume). A symbolic link is trashed itself, never the file
// it names, also when it is broken or loops. NoTrash: no trash can take the
// file (GIO keeps none on a tmpfs and the system's other internal volumes)
// while its folder would let it be deleted for good; that is the caller's
// to ask about (DeleteForGood). Failed: no such file, a folder, or a file
// that can be neither trashed nor deleted. The name is the bytes the system
// gave.
TTrashResult MoveToTrash(const QByteArray& path);
// A path the user typed, in the locale's encoding.
TTrashResult MoveToTrash(const QString& path);

// Deletes a file for good; never a folder.
bool DeleteForGood(const QByteArray& path);
