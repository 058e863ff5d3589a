/*
 * Stores a string list or a byte-string list as numbered items in one section, and reads it back.
 * Both public pairs go through ReadItems and WriteItems; the callbacks decide only how one item is
 * fetched or written, so counting and ordering stay the same for both kinds. Reading lets Count
 * set the limit and then collects whichever item keys the section holds.
 */
#include "ListFormat.h"

#include <map>

#include "IniFile.h"

namespace {

constexpr QLatin1String kItemPrefix("Item");

const QString kCount = QStringLiteral("Count");

QString ItemKey(qsizetype index) {
    return kItemPrefix + QString::number(index);
}

// "Item12" -> 12; only the plain spelling counts ("Item012" is another key).
std::optional<qint64> ItemIndex(const QString& key) {
    if (!key.startsWith(kItemPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = QStringView(key).mid(kItemPrefix.size());
    // At most ten digits keeps n at or below 9999999999, well inside qint64. A lone "0" passes the
    // leading-zero test.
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

template <typename List, typename Read>
void ReadItems(const TIniFile& ini, const QString& section, List& list, Read read) {
    const int count = ini.ReadInteger(section, kCount, -1);
    if (count < 0)
        return;
    // Walks the keys that exist rather than every index up to Count, so an
    // absurd Count costs nothing.
    std::map<qint64, typename List::value_type> items;
    for (const QString& key : ini.ReadSection(section)) {
        const std::optional<qint64> index = ItemIndex(key);
        // The first key for an index wins, as with "Item3" and "item3"; the map sorts by number,
        // so 10 comes after 9.
        if (index && *index < count && !items.count(*index))
            items.emplace(*index, read(key));
    }
    list.clear();
    for (const auto& [index, value] : items)
        list.append(value);
}

template <typename List, typename Write>
void WriteItems(TIniFile& ini, const QString& section, const List& list, Write write) {
    // Clearing first removes items left over from a longer list.
    ini.ClearSection(section);
    ini.WriteInteger(section, kCount, int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        write(ItemKey(i), list[i]);
}

} // namespace

void WriteList(TIniFile& ini, const QString& section, const QStringList& list) {
    WriteItems(ini, section, list, [&](const QString& key, const QString& item) {
        ini.WriteString(section, key, item);
    });
}

void ReadList(const TIniFile& ini, const QString& section, QStringList& list) {
    ReadItems(ini, section, list,
              [&](const QString& key) { return ini.ReadString(section, key, {}); });
}

void WriteList(TIniFile& ini, const QString& section, const QByteArrayList& list) {
    QByteArrayList kept;
    for (const QByteArray& item : list)
        if (!item.contains('\n') && !item.contains('\r') && !item.contains('\0'))
            kept.append(item);
    // Filtering comes first so that Count and the numbering match what is written: three items
    // with the middle one dropped give Count 2, Item0 and Item1.
    WriteItems(ini, section, kept, [&](const QString& key, const QByteArray& item) {
        ini.WriteBytes(section, key, item);
    });
}

void ReadList(const TIniFile& ini, const QString& section, QByteArrayList& list) {
    ReadItems(ini, section, list, [&](const QString& key) {
        return ini.ValueBytes(section, key).value_or(QByteArray());
    });
}
