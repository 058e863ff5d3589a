#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include <QByteArray>

#include "FileItem.h"

// A name lower-cased as UTF-8, compared byte by byte as unsigned codes (a
// prefix sorts first), with the position where its extension starts. Bytes
// that are not UTF-8 stay as they are, so two names that differ there never
// get the same key.
struct TNameKey {
    QByteArray Lower;
    qsizetype ExtStart = 0; // Lower.size() when the name has no extension

    std::string_view Name() const { return {Lower.constData(), size_t(Lower.size())}; }
    std::string_view Ext() const { return Name().substr(size_t(ExtStart)); }
};

TNameKey MakeNameKey(const QByteArray& name);

// The comparison key of an item for key number k (numbered like TSortFile):
// 0 Index, 1 Kind, 2/6 Date, 3/7 lower-case name, 4/8 lower-case extension,
// 5/9 Size. Strings are the UTF-8 bytes. An unknown k gives Index.
using TSortKey = std::variant<qint64, double, QByteArray>;
TSortKey SortKey(const TFileItem& item, int k);
// Integers and reals numerically, strings byte by byte as unsigned codes.
bool SortKeyLess(const TSortKey& a, const TSortKey& b);

// The items of a listing with their name keys, kept in step through every
// exchange so that a comparison never lower-cases a name again. The order
// produced is exactly that of the partition-exchange sort on SortKey.
class TFileItemList {
public:
    const std::vector<TFileItem>& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const TFileItem& At(int index) const { return FItems[size_t(index)]; }
    const TNameKey& NameKey(int index) const { return FKeys[size_t(index)]; }

    void Clear();
    void Reserve(int count);
    // Appends the item unchanged (its Index is the caller's).
    void Append(TFileItem item);
    // False for a position outside the list.
    bool Remove(int index);
    // Also resets the entry's mark reason.
    bool SetMarked(int index, bool marked);
    bool SetMarkReason(int index, TMarkReason reason);

    // Sort positions l..r in place by key k (0..9). Nothing happens for an
    // empty or out-of-range span or an unknown key.
    void QuickSortAscending(int l, int r, int k);
    void QuickSortDescending(int l, int r, int k);
    // Cuts the list into runs of equal kind and equal key g and sorts each run
    // by key k: ascending for 2..5, descending for 6..9, not at all otherwise.
    void SortRuns(int g, int k);
    // Reorders the list for the mode, including the kind groups and the
    // secondary keys.
    void ApplySort(TSortFile mode);

private:
    template <bool Descending, typename KeyAt> void PartitionSort(int l, int r, KeyAt keyAt);
    template <typename Visit> void WithKey(int k, Visit visit) const;
    void Exchange(int i, int j);

    std::vector<TFileItem> FItems;
    std::vector<TNameKey> FKeys;
};
