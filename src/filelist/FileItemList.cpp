/*
 * Holds a listing's entries beside their precomputed name keys and sorts both together. ApplySort
 * first groups by kind, then orders each group by the mode's key, then orders equal keys by a
 * secondary key. Each pass is a partition exchange over a span, with WithKey choosing how a key is
 * read. Positions in FItems and FKeys must correspond, so every change to one is made to the
 * other.
 */
#include "FileItemList.h"

#include <algorithm>
#include <utility>

#include <QString>

#include "Paths.h"

namespace {

// The view compares bytes as unsigned and owns nothing, so the array must outlive it.
std::string_view Bytes(const QByteArray& text) {
    return {text.constData(), size_t(text.size())};
}

bool IsKnownKey(int k) {
    return k >= 0 && k <= 9;
}

// The tie-breaking key of each mode, indexed by the mode's ordinal.
constexpr int kSecondaryKey[10] = {-1, -1, 3, 4, 3, 3, 7, 8, 7, 7};

} // namespace

TNameKey MakeNameKey(const QByteArray& name) {
    TNameKey key;
    key.Lower = LowerCaseName(name);
    // Same rule as ExtractFileExt; a "." byte in UTF-8 is always the ASCII dot.
    const qsizetype dot = key.Lower.lastIndexOf('.');
    // The extension includes its dot: "a.tar.gz" gives ".gz", "readme" an empty one, and
    // ".profile" counts as extension from its first byte. A dot before the last slash belongs to a
    // folder name and does not count.
    key.ExtStart = (dot < 0 || key.Lower.indexOf('/', dot) >= 0) ? key.Lower.size() : dot;
    return key;
}

TSortKey SortKey(const TFileItem& item, int k) {
    switch (k) {
    case 1:
        return qint64(item.Kind);
    case 2:
    case 6:
        return item.Date;
    case 3:
    case 7:
        return MakeNameKey(item.Name).Lower;
    case 4:
    case 8: {
        const TNameKey key = MakeNameKey(item.Name);
        return key.Lower.mid(key.ExtStart);
    }
    case 5:
    case 9:
        return item.Size;
    default:
        return qint64(item.Index);
    }
}

bool SortKeyLess(const TSortKey& a, const TSortKey& b) {
    // Keys of different types are ordered by their place in the variant, which also keeps the
    // std::get below from throwing.
    if (a.index() != b.index())
        return a.index() < b.index();
    if (const auto* s = std::get_if<QByteArray>(&a))
        return Bytes(*s) < Bytes(std::get<QByteArray>(b));
    return a < b;
}

void TFileItemList::Clear() {
    FItems.clear();
    FKeys.clear();
}

void TFileItemList::Reserve(int count) {
    FItems.reserve(size_t(count));
    FKeys.reserve(size_t(count));
}

void TFileItemList::Append(TFileItem item) {
    // The key has to be made first, because the move below takes the name out of `item`.
    FKeys.push_back(MakeNameKey(item.Name));
    FItems.push_back(std::move(item));
}

bool TFileItemList::Remove(int index) {
    if (index < 0 || index >= Count())
        return false;
    FItems.erase(FItems.begin() + index);
    FKeys.erase(FKeys.begin() + index);
    return true;
}

bool TFileItemList::SetMarked(int index, bool marked) {
    if (index < 0 || index >= Count())
        return false;
    FItems[size_t(index)].Marked = marked;
    // A reason must therefore be set after the mark, or it is lost here.
    FItems[size_t(index)].Reason = TMarkReason::mrNone;
    return true;
}

bool TFileItemList::SetMarkReason(int index, TMarkReason reason) {
    if (index < 0 || index >= Count())
        return false;
    FItems[size_t(index)].Reason = reason;
    return true;
}

void TFileItemList::Exchange(int i, int j) {
    std::swap(FItems[size_t(i)], FItems[size_t(j)]);
    std::swap(FKeys[size_t(i)], FKeys[size_t(j)]);
}

// Calls `visit` once with a reader for key k, so the switch runs once per sort and not at each
// comparison. An unknown k never calls it.
template <typename Visit> void TFileItemList::WithKey(int k, Visit visit) const {
    switch (k) {
    case 0:
        visit([this](int i) { return qint64(FItems[size_t(i)].Index); });
        break;
    case 1:
        visit([this](int i) { return qint64(FItems[size_t(i)].Kind); });
        break;
    case 2:
    case 6:
        visit([this](int i) { return FItems[size_t(i)].Date; });
        break;
    case 3:
    case 7:
        visit([this](int i) { return FKeys[size_t(i)].Name(); });
        break;
    case 4:
    case 8:
        visit([this](int i) { return FKeys[size_t(i)].Ext(); });
        break;
    case 5:
    case 9:
        visit([this](int i) { return FItems[size_t(i)].Size; });
        break;
    default:
        break;
    }
}

// The pivot is the middle item's key taken once as a value; the partition is
// the classic two-pointer exchange. Only the smaller side recurses, which
// keeps the stack shallow; the two sides are disjoint, so the order in which
// they are sorted does not change the result.
template <bool Descending, typename KeyAt>
void TFileItemList::PartitionSort(int l, int r, KeyAt keyAt) {
    while (l < r) {
        // For names this is a view into the key's bytes. Exchanging items swaps the QByteArray
        // handles and leaves the bytes in place, so the pivot stays valid.
        const auto pivot = keyAt(l + (r - l) / 2);
        int i = l;
        int j = r;
        do {
            if constexpr (Descending) {
                while (pivot < keyAt(i))
                    ++i;
                while (keyAt(j) < pivot)
                    --j;
            } else {
                // The strict comparison stops each scan at a key equal to the pivot, so no bounds
                // check is needed. Equal keys do get exchanged, so the sort is not stable and ties
                // need a pass of their own.
                while (keyAt(i) < pivot)
                    ++i;
                while (pivot < keyAt(j))
                    --j;
            }
            if (i <= j) {
                Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            PartitionSort<Descending>(l, j, keyAt);
            l = i;
        } else {
            PartitionSort<Descending>(i, r, keyAt);
            r = j;
        }
    }
}

void TFileItemList::QuickSortAscending(int l, int r, int k) {
    if (l < 0 || r >= Count() || l > r)
        return;
    WithKey(k, [&](auto keyAt) { PartitionSort<false>(l, r, keyAt); });
}

void TFileItemList::QuickSortDescending(int l, int r, int k) {
    if (l < 0 || r >= Count() || l > r)
        return;
    WithKey(k, [&](auto keyAt) { PartitionSort<true>(l, r, keyAt); });
}

void TFileItemList::SortRuns(int g, int k) {
    if (!IsKnownKey(g))
        return;
    const int n = Count();
    WithKey(g, [&](auto groupAt) {
        int start = 0;
        while (start < n) {
            int end = start + 1;
            // Kind is compared as well, since a folder and the file after it can share a key, such
            // as the same name, and must not be mixed.
            while (end < n && FItems[size_t(end)].Kind == FItems[size_t(start)].Kind &&
                   groupAt(end) == groupAt(start))
                ++end;
            // Sorting stays inside the finished run, so the entries still to be scanned are not
            // disturbed. A key of -1 or 1 leaves the run as it is.
            if (k >= 2 && k <= 5)
                QuickSortAscending(start, end - 1, k);
            else if (k >= 6 && k <= 9)
                QuickSortDescending(start, end - 1, k);
            start = end;
        }
    });
}

void TFileItemList::ApplySort(TSortFile mode) {
    if (IsEmpty())
        return;
    const int last = Count() - 1;
    const int m = SortFileOrdinal(mode);
    if (mode == TSortFile::smNone) {
        // The unsorted order comes from Index alone, without kind groups.
        QuickSortAscending(0, last, 0);
        return;
    }
    // Kinds ascend in descending modes too. For smSize, files b (10), a (10), c (5) become c first
    // by size, and then the run of 10s is sorted by name: c, a, b.
    QuickSortAscending(0, last, 1);
    SortRuns(1, m);
    if (m >= 2 && m <= 9)
        SortRuns(m, kSecondaryKey[m]);
}
