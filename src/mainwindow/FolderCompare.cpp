#include "FolderCompare.h"

#include "FileListModel.h"

#include <cstring>

namespace {

constexpr int LowerCaseNameKey = 3;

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
        a.QuickSortAscending(0, a.Count() - 1, LowerCaseNameKey);
    if (b.Count() > 0)
        b.QuickSortAscending(0, b.Count() - 1, LowerCaseNameKey);

    int j = 0;
    for (int i = 0; i < a.Count(); ++i) {
        const TFileItem& x = a.Items()[size_t(i)];
        const QByteArray& xName = a.NameKey(i).Lower;
        bool marked = true;
        int walk = j;
        for (; walk < b.Count(); ++walk) {
            const TFileItem& y = b.Items()[size_t(walk)];
            const int order = CompareNames(b.NameKey(walk).Lower, xName);
            if (order == 0 && x.Size == y.Size && x.Kind == y.Kind && x.Date == y.Date) {
                marked = false;
                ++walk; // y is used up
                break;
            }
            if (order > 0)
                break; // y can still match a later entry of a
        }
        j = walk;
        a.SetMarked(i, marked);
    }
}
