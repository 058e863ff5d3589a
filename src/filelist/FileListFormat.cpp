#include "FileListFormat.h"

#include <cmath>

#include <QDate>

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

QString TwoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SizeText(const TFileItem& item) {
    switch (item.Kind) {
    case TFileKind::fkParent:
        return QStringLiteral("<  Up  >");
    case TFileKind::fkFolder:
        return QStringLiteral("<Folder>");
    case TFileKind::fkFile:
        break;
    }
    return QString::number(item.Size);
}

QString DateText(double date) {
    // The day number runs on below 0 like any other, so the day is its floor
    // and the fraction the time of day from that day's midnight.
    double whole = std::floor(date);
    qint64 ms = std::llround((date - whole) * double(kMsPerDay));
    if (ms >= kMsPerDay) {
        whole += 1;
        ms -= kMsPerDay;
    }
    const QDate day = QDate(1899, 12, 30).addDays(qint64(whole));
    const qint64 minutes = ms / 60'000;
    return TwoDigits(day.day()) + u'.' + TwoDigits(day.month()) + u'.' +
           TwoDigits(day.year() % 100) + u' ' + TwoDigits(minutes / 60) + u':' +
           TwoDigits(minutes % 60);
}
