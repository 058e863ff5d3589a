#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Folder paths end in "/"; the root "/" stands where a drive root would.

// Drops one trailing "/" unless the path is the root.
QString StripTrailingBackslash(QString path);
QByteArray StripTrailingBackslash(QByteArray path);
// The folder above, with its trailing "/"; the root is its own parent. A path
// without any "/" is returned unchanged.
QString ParentFolder(const QString& dir);
QByteArray ParentFolder(const QByteArray& dir);
// The last folder name of a folder path; "" for the root.
QString LastFolderName(const QString& dir);
QByteArray LastFolderName(const QByteArray& dir);
// Appends "/" when missing; an empty path stays empty, so it never turns into
// the root by accident.
QString IncludeTrailingSlash(QString path);
QByteArray IncludeTrailingSlash(QByteArray path);
// The one way a path is built from a folder and a name: the folder gets its
// "/" when it lacks one, so the name never runs into the folder's last name.
// An empty folder gives the bare name.
QString JoinPath(const QString& folder, const QString& name);
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);
// The folder part up to and including the last "/"; "" when there is none.
QString ExtractFilePath(const QString& path);
QByteArray ExtractFilePath(const QByteArray& path);
// The part after the last "/" (the whole path when there is none).
QString ExtractFileName(const QString& path);
QByteArray ExtractFileName(const QByteArray& path);
// From the last "." to the end, dot included, provided no "/" follows it;
// "" when there is no such dot. "a.c" -> ".c", ".profile" -> ".profile".
QString ExtractFileExt(const QString& path);
QByteArray ExtractFileExt(const QByteArray& path);
bool IsAbsolutePath(const QString& path);

// File names and paths are the bytes the system gives; they are turned into
// text only to be shown: valid UTF-8 as it is, every other byte by the ANSI
// code page of the locale (as the panes show file text). Never hand the
// result back to the file system, it may name another file.
QString DisplayFileName(const QByteArray& path);
// The name lower-cased as UTF-8 for comparing without regard to case; bytes
// that are not UTF-8 stay as they are, so names that differ there never
// compare equal.
QByteArray LowerCaseName(const QByteArray& name);

// Local time as days since 30 Dec 1899 plus the time of day as a fraction,
// to the millisecond.
double FileTimeToDate(const QDateTime& time);
// The inverse, in local time; the fraction is rounded to the millisecond.
QDateTime DateToDateTime(double date);
