#pragma once

#include <QByteArray>

#include "FileItemList.h"

// Replaces `items` with the entries of `folder` in the order the system
// lists them (hidden entries included). "." is skipped; ".." becomes the
// parent-folder entry except in the root, whose ".." is the root itself.
// Symbolic links count as what they point to; a broken link is a file.
// Names are kept as the bytes the system gave. Returns false (with an empty
// list) when the folder cannot be listed.
bool ScanFolder(const QByteArray& folder, TFileItemList& items);
