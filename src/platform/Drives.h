#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

struct TVolume {
    QString Root; // absolute, with a trailing "/"
    bool Ready = false;
};

using TVolumeSource = std::function<QList<TVolume>()>;

// The mounted volumes of real file systems on this machine.
QList<TVolume> SystemVolumes();
// Replaces the volume source (tests use a fixed list); an empty function
// restores SystemVolumes.
void SetVolumeSource(TVolumeSource source);
QList<TVolume> CurrentVolumes();

// Volume roots sorted by path, each with a trailing "/", "/" always first,
// no duplicates.
QStringList DriveList(const QList<TVolume>& volumes);
QStringList DriveList();

// The volume root that is the longest prefix of the path; "" for an empty or
// relative path.
QString DriveOf(const QString& path, const QList<TVolume>& volumes);
QString DriveOf(const QString& path);

// The path is absolute and its volume is ready.
bool DriveReady(const QString& path, const QList<TVolume>& volumes);
bool DriveReady(const QString& path);
