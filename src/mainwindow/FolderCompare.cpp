#include "FolderCompare.h"

#include "FileListModel.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kLowerCaseNameKey = 3;

// Byte by byte; a name that is a prefix of the other is the smaller.
int CompareNames(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    if (const int c = std::memcmp(a.constData(), b.constData(), size_t(common)); c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

void CompareListings(TFileListModel& a, TFileListModel& b) {
    if (a.Count() > 0)
        a.QuickSortAscending(0, a.Count() - 1, kLowerCaseNameKey);
    if (b.Count() > 0)
        b.QuickSortAscending(0, b.Count() - 1, kLowerCaseNameKey);

    // A merge of the two name-sorted lists. Here a folder may hold names that
    // differ only in letter case, and their order after the sort is not
    // fixed, so an entry of `a` looks through all of b's entries of its
    // lower-case name for an identical one not yet taken. With distinct
    // names this marks exactly what the plain one-by-one merge marks.
    std::vector<bool> taken(size_t(b.Count()), false);
    int j = 0; // b's first entry whose name is not below the current one
    for (int i = 0; i < a.Count(); ++i) {
        const TFileItem& x = a.Items()[size_t(i)];
        const QByteArray& name = a.NameKey(i).Lower;
        while (j < b.Count() && CompareNames(b.NameKey(j).Lower, name) < 0)
            ++j; // smaller names of b are passed over
        bool marked = true;
        for (int k = j; k < b.Count() && CompareNames(b.NameKey(k).Lower, name) == 0; ++k) {
            const TFileItem& y = b.Items()[size_t(k)];
            if (!taken[size_t(k)] && x.Size == y.Size && x.Kind == y.Kind && x.Date == y.Date) {
                taken[size_t(k)] = true;
                marked = false;
                break;
            }
        }
        a.SetMarked(i, marked);
    }
}
