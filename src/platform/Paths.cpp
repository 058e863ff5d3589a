/*
 * Cuts and joins paths at "/" as plain text, without looking at the file system, and converts file
 * times to and from day numbers. The path helpers come as QString and QByteArray overloads that
 * mostly share one template, so both follow the same rules; the byte forms keep names that are not
 * valid UTF-8 intact. LowerCaseName and DisplayFileName walk such names as valid stretches with
 * single stray bytes between them.
 */
#include "Paths.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CodePages.h"

namespace {

// Day 0 of the day numbers. The fraction is the local time of day, so 2.25 is 1 January 1900,
// 06:00.
const QDate kDateEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86'400'000;

} // namespace

namespace {

// One body for text paths and byte paths: "/" and "." are single ASCII
// characters in both.
template <typename S> S StripSlash(S path) {
    // The root "/" is kept, and only one slash goes: "/a//" becomes "/a/".
    if (path.size() >= 2 && path.endsWith('/'))
        path.chop(1);
    return path;
}

template <typename S> S Parent(const S& dir) {
    const S q = StripSlash(dir);
    const qsizetype slash = q.lastIndexOf('/');
    // Without a slash there is no parent to name, so the input comes back unchanged. "/a/b/" gives
    // "/a/", and "/" gives "/".
    if (slash < 0)
        return dir;
    return q.left(slash + 1);
}

template <typename S> S LastName(const S& dir) {
    const S q = StripSlash(dir);
    // With no slash the index is -1 and the whole text is taken. The root gives an empty name.
    return q.mid(q.lastIndexOf('/') + 1);
}

template <typename S> S WithSlash(S path) {
    // An empty folder stays empty, so joining it with a name gives a relative path and not one at
    // the root.
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    return path;
}

template <typename S> S FolderPart(const S& path) {
    // Keeps the slash, and is empty when there is none. Unlike Parent, it returns "/a/b/"
    // unchanged.
    return path.left(path.lastIndexOf('/') + 1);
}

template <typename S> S NamePart(const S& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

template <typename S> S ExtPart(const S& path) {
    const qsizetype dot = path.lastIndexOf('.');
    // A dot before the last slash belongs to a folder: "/a.d/file" has no extension. "a.tar.gz"
    // gives ".gz", and ".profile" gives its whole name.
    if (dot < 0 || path.indexOf('/', dot) >= 0)
        return {};
    return path.mid(dot);
}

} // namespace

// Removes "/"; a backslash is left alone.
QString StripTrailingBackslash(QString path) {
    return StripSlash(std::move(path));
}

QByteArray StripTrailingBackslash(QByteArray path) {
    return StripSlash(std::move(path));
}

QString ParentFolder(const QString& dir) {
    return Parent(dir);
}

QByteArray ParentFolder(const QByteArray& dir) {
    return Parent(dir);
}

QString LastFolderName(const QString& dir) {
    return LastName(dir);
}

QByteArray LastFolderName(const QByteArray& dir) {
    return LastName(dir);
}

QString IncludeTrailingSlash(QString path) {
    return WithSlash(std::move(path));
}

QByteArray IncludeTrailingSlash(QByteArray path) {
    return WithSlash(std::move(path));
}

QString JoinPath(const QString& folder, const QString& name) {
    return WithSlash(folder) + name;
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
    return WithSlash(folder) + name;
}

QString ExtractFilePath(const QString& path) {
    return FolderPart(path);
}

QByteArray ExtractFilePath(const QByteArray& path) {
    return FolderPart(path);
}

QString ExtractFileName(const QString& path) {
    return NamePart(path);
}

QByteArray ExtractFileName(const QByteArray& path) {
    return NamePart(path);
}

QString ExtractFileExt(const QString& path) {
    return ExtPart(path);
}

QByteArray ExtractFileExt(const QByteArray& path) {
    return ExtPart(path);
}

QByteArray LowerCaseName(const QByteArray& name) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.constData());
    const auto n = std::size_t(name.size());
    if (std::all_of(p, p + n, [](unsigned char c) { return c < 0x80; }))
        return name.toLower(); // ASCII: the common case, and no decoding
    QByteArray lower;
    lower.reserve(name.size());
    for (std::size_t i = 0; i < n;) {
        std::size_t run = i + Utf8ValidPrefix(p + i, n - i);
        lower += QString::fromUtf8(name.constData() + i, qsizetype(run - i)).toLower().toUtf8();
        // One stray byte is copied as it is, which also guarantees progress: A, 0xFF, B becomes a,
        // 0xFF, b.
        if (run < n)
            lower += name[qsizetype(run++)];
        i = run;
    }
    return lower;
}

// For display only: a name with stray bytes cannot be turned back from this text by encoding it as
// UTF-8, so the byte path is still needed to open the file.
QString DisplayFileName(const QByteArray& path) {
    const TCodePagePair pair = SystemCodePagePair();
    const auto* p = reinterpret_cast<const unsigned char*>(path.constData());
    const auto n = std::size_t(path.size());
    QString text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < n;) {
        std::size_t run = i + Utf8ValidPrefix(p + i, n - i);
        text += QString::fromUtf8(path.constData() + i, qsizetype(run - i));
        if (run < n) {
            const char32_t c = DecodeCodePageByte(pair.Ansi, p[run]);
            text += QString::fromUcs4(&c, 1);
            ++run;
        }
        i = run;
    }
    return text;
}

bool IsAbsolutePath(const QString& path) {
    return path.startsWith(u'/');
}

double FileTimeToDate(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // Negative before day 0, with the time still added on top: 29 December 1899, 06:00 is -0.75.
    const qint64 days = kDateEpoch.daysTo(local.date());
    const qint64 ms = local.time().msecsSinceStartOfDay();
    return double(days) + double(ms) / double(kMsPerDay);
}

QDateTime DateToDateTime(double date) {
    // Rounds down, not towards zero, so -0.75 splits into day -1 and a quarter day, matching
    // FileTimeToDate.
    const double whole = std::floor(date);
    qint64 days = qint64(whole);
    qint64 ms = std::llround((date - whole) * double(kMsPerDay));
    // A fraction just below 1 can round up to a full 86400000 ms, which is no valid time of day;
    // it becomes midnight of the next day.
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
    return QDateTime(kDateEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)),
                     Qt::LocalTime);
}
