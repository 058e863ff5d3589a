#pragma once

#include <QByteArrayList>

class QMimeData;

// What a drag from a file manager carries, as the paths the system names the
// files with. The list of addresses is read as bytes and its escapes undone
// byte by byte, so a name that is not UTF-8 arrives as it is on disk.

// Every address when all are local files ("file:" with no host or
// "localhost"); empty when there is none or any other is among them.
QByteArrayList DroppedLocalPaths(const QMimeData& data);

// One or two paths of which none is a folder: what a text pane takes.
QByteArrayList DroppedTextFiles(const QMimeData& data);

// The one path when the drag carries exactly one folder (with its trailing
// "/"): what a file panel takes. Empty otherwise.
QByteArray DroppedFolder(const QMimeData& data);
