#include "Paths.h"

#include <cmath>

namespace {

const QDate kDateEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;

} // namespace

QString StripTrailingBackslash(QString path) {
    if (path.size() >= 2 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString ParentFolder(QString dir) {
    const QString q = StripTrailingBackslash(dir);
    const qsizetype slash = q.lastIndexOf(u'/');
    if (slash < 0)
        return dir;
    return q.left(slash + 1);
}

QString LastFolderName(QString dir) {
    const QString q = StripTrailingBackslash(dir);
    return q.mid(q.lastIndexOf(u'/') + 1);
}

QString IncludeTrailingSlash(QString path) {
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString JoinPath(const QString& folder, const QString& name) {
    return IncludeTrailingSlash(folder) + name;
}

QString ExtractFilePath(const QString& path) {
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileName(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtractFileExt(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return {};
    return path.mid(dot);
}

bool IsAbsolutePath(const QString& path) {
    return path.startsWith(u'/');
}

double FileTimeToDate(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const qint64 days = kDateEpoch.daysTo(local.date());
    const qint64 ms = local.time().msecsSinceStartOfDay();
    return double(days) + double(ms) / double(kMsPerDay);
}

QDateTime DateToDateTime(double date) {
    const double whole = std::floor(date);
    qint64 days = qint64(whole);
    qint64 ms = std::llround((date - whole) * double(kMsPerDay));
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
    return QDateTime(kDateEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)),
                     Qt::LocalTime);
}
