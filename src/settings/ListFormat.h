#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

class TIniFile;

// A list stored as one section: "Count", then "Item0" ... "Item<Count-1>".
// Writing replaces the section's whole content where it stands.
void WriteList(TIniFile& ini, const QString& section, const QStringList& list);
// A missing or negative Count (or one that is no number) leaves the list
// unchanged; otherwise the list becomes the items below Count that exist, in
// index order (empty ones included, missing ones skipped).
void ReadList(const TIniFile& ini, const QString& section, QStringList& list);
// The same with every item kept as its bytes (file names). An item that no
// line can hold (a line break in it) is left out when writing.
void WriteList(TIniFile& ini, const QString& section, const QByteArrayList& list);
void ReadList(const TIniFile& ini, const QString& section, QByteArrayList& list);
