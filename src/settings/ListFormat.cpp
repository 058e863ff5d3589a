#include "ListFormat.h"

#include <map>

#include "IniFile.h"

namespace {

// "Item12" -> 12; only the plain spelling counts ("Item012" is another key).
std::optional<qint64> ItemIndex(const QString& key) {
    static const QLatin1String prefix("Item");
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = QStringView(key).mid(prefix.size());
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == u'0'))
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

void WriteList(IniFile& ini, const QString& section, const QStringList& list) {
    ini.ClearSection(section);
    ini.WriteInteger(section, QStringLiteral("Count"), int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.WriteString(section, QStringLiteral("Item%1").arg(i), list[i]);
}

void ReadList(const IniFile& ini, const QString& section, QStringList& list) {
    const int count = ini.ReadInteger(section, QStringLiteral("Count"), -1);
    if (count < 0)
        return;
    // Walks the keys that exist rather than every index up to Count, so an
    // absurd Count costs nothing.
    std::map<qint64, QString> items;
    for (const QString& key : ini.ReadSection(section)) {
        const std::optional<qint64> index = ItemIndex(key);
        if (index && *index < count && !items.count(*index))
            items.emplace(*index, ini.ReadString(section, key, {}));
    }
    list.clear();
    for (const auto& [index, value] : items)
        list.append(value);
}
