#pragma once

#include <functional>
#include <utility>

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

// The volumes a file list or window goes by: the system's, or those of the
// source it was given (tests hand over a fixed list).
class TVolumes {
public:
    TVolumes() = default;
    explicit TVolumes(TVolumeSource source) : FSource(std::move(source)) {}
    QList<TVolume> List() const { return FSource ? FSource() : SystemVolumes(); }

private:
    TVolumeSource FSource;
};

// Volume roots sorted by path, each with a trailing "/", "/" always first,
// no duplicates.
QStringList DriveList(const QList<TVolume>& volumes);

// The volume root that is the longest prefix of the path; "" for an empty or
// relative path.
QString DriveOf(const QString& path, const QList<TVolume>& volumes);

// The path is absolute and its volume is ready.
bool DriveReady(const QString& path, const QList<TVolume>& volumes);
