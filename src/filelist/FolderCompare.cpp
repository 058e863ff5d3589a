#include "FolderCompare.h"

#include "FileIo.h"
#include "FileItemList.h"
#include "FileListModel.h"
#include "FolderScan.h"
#include "Paths.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int kLowerCaseNameKey = 3;

// Byte by byte; a name that is a prefix of the other is the smaller.
int CompareNames(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    if (const int c = std::memcmp(a.constData(), b.constData(), size_t(common)); c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

template <typename List> void SortByName(List& list) {
    if (list.Count() > 0)
        list.QuickSortAscending(0, list.Count() - 1, kLowerCaseNameKey);
}

bool SameListingData(const TFileItem& x, const TFileItem& y) {
    return x.Size == y.Size && x.Kind == y.Kind && x.Date == y.Date;
}

// A merge of two lists sorted by lower-case name. Here a folder may hold
// names that differ only in letter case, and their order after the sort is
// not fixed, so an entry of `a` looks through all of b's entries of its
// lower-case name for an identical one not yet taken. With distinct names
// this marks exactly what the plain one-by-one merge marks. `mark(i, marked)`
// takes the verdict on each entry of `a` in turn and returns false to end
// the walk there.
template <typename List, typename Same, typename Mark>
void MergeByName(const List& a, const List& b, const Same& same, const Mark& mark) {
    std::vector<bool> taken(size_t(b.Count()), false);
    int j = 0; // b's first entry whose name is not below the current one
    for (int i = 0; i < a.Count(); ++i) {
        const TFileItem& x = a.Items()[size_t(i)];
        const QByteArray& name = a.NameKey(i).Lower;
        while (j < b.Count() && CompareNames(b.NameKey(j).Lower, name) < 0)
            ++j; // smaller names of b are passed over
        bool marked = true;
        for (int k = j; k < b.Count() && CompareNames(b.NameKey(k).Lower, name) == 0; ++k) {
            if (!taken[size_t(k)] && same(x, b.Items()[size_t(k)])) {
                taken[size_t(k)] = true;
                marked = false;
                break;
            }
        }
        if (!mark(i, marked))
            return;
    }
}

// The folders a comparison is inside of, on one side, from the listed one
// down: a folder met again is a link back up.
class TFolderPath {
public:
    // Its depth on the path, -1 when it is not on it.
    int Depth(const struct stat& folder) const {
        for (size_t i = 0; i < FNodes.size(); ++i)
            if (FNodes[i].first == folder.st_dev && FNodes[i].second == folder.st_ino)
                return int(i);
        return -1;
    }
    void Push(const struct stat& folder) { FNodes.emplace_back(folder.st_dev, folder.st_ino); }
    void Pop() { FNodes.pop_back(); }

private:
    std::vector<std::pair<dev_t, ino_t>> FNodes;
};

// Decides whether an entry pair is identical under the options, reading the
// disk where they say so.
class TFolderComparer {
public:
    TFolderComparer(const TFolderOptions& options, const TFolderKeepGoing& keepGoing, int total)
        : FOptions(options), FKeepGoing(keepGoing), FTotal(total) {}

    // The listed folders themselves are on the path, so that a link back to
    // either is seen as one.
    void Enter(const QByteArray& left, const QByteArray& right) {
        struct stat l {};
        struct stat r {};
        if (::stat(left.constData(), &l) == 0 && ::stat(right.constData(), &r) == 0) {
            FPath[0].Push(l);
            FPath[1].Push(r);
        }
    }

    bool Same(const QByteArray& leftFolder, const TFileItem& l, const QByteArray& rightFolder,
              const TFileItem& r) {
        if (!KeepGoing() || l.Kind != r.Kind)
            return false;
        if (l.Kind == TFileKind::fkFolder && FOptions.Subfolders)
            return !FoldersDiffer(JoinPath(leftFolder, l.Name), JoinPath(rightFolder, r.Name));
        // Files of one size and time are taken as they are listed, unread.
        if (l.Kind == TFileKind::fkFile && FOptions.Contents && l.Size == r.Size &&
            l.Date != r.Date)
            return FBytes.Compare(JoinPath(leftFolder, l.Name), JoinPath(rightFolder, r.Name),
                                  [this] { return KeepGoing(); }) ==
                   TFileBytesComparer::TResult::Equal;
        return SameListingData(l, r);
    }

    // One more listed entry is done; false once stopped.
    bool Step() {
        ++FDone;
        return KeepGoing();
    }

    bool KeepGoing() {
        if (!FStopped && FKeepGoing && !FKeepGoing(FDone, FTotal))
            FStopped = true;
        return !FStopped;
    }
    bool Stopped() const { return FStopped; }

private:
    bool FoldersDiffer(const QByteArray& left, const QByteArray& right) {
        struct stat l {};
        struct stat r {};
        if (::stat(left.constData(), &l) != 0 || ::stat(right.constData(), &r) != 0)
            return true;
        if (l.st_dev == r.st_dev && l.st_ino == r.st_ino)
            return false;
        const int leftDepth = FPath[0].Depth(l);
        const int rightDepth = FPath[1].Depth(r);
        if (leftDepth >= 0 || rightDepth >= 0)
            return leftDepth != rightDepth;

        TFileItemList a, b;
        if (!ScanFolder(left, a) || !ScanFolder(right, b))
            return true;
        DropParentEntry(a);
        DropParentEntry(b);
        if (a.Count() != b.Count())
            return true;
        SortByName(a);
        SortByName(b);
        FPath[0].Push(l);
        FPath[1].Push(r);
        bool differs = false;
        // Every entry of one side matched on the other, with as many on each:
        // nothing is left over on either.
        MergeByName(
            a, b, [&](const TFileItem& x, const TFileItem& y) { return Same(left, x, right, y); },
            [&](int, bool marked) {
                differs = marked;
                return !marked && !FStopped;
            });
        FPath[0].Pop();
        FPath[1].Pop();
        return differs || FStopped;
    }

    // What ".." holds is not inside the folder.
    static void DropParentEntry(TFileItemList& items) {
        for (int i = 0; i < items.Count(); ++i)
            if (items.At(i).Kind == TFileKind::fkParent) {
                items.Remove(i);
                return;
            }
    }

    const TFolderOptions& FOptions;
    const TFolderKeepGoing& FKeepGoing;
    TFileBytesComparer FBytes;
    std::array<TFolderPath, 2> FPath;
    int FDone = 0;
    int FTotal = 0;
    bool FStopped = false;
};

// The marks of a listing as they were, to put back after a Stop.
class TSavedMarks {
public:
    explicit TSavedMarks(const TFileListModel& list) {
        for (const TFileItem& item : list.Items()) {
            if (size_t(item.Index) >= FMarks.size())
                FMarks.resize(size_t(item.Index) + 1);
            FMarks[size_t(item.Index)] = {item.Marked, item.Reason};
        }
    }
    void Restore(TFileListModel& list) const {
        for (int i = 0; i < list.Count(); ++i) {
            const auto& [marked, reason] = FMarks[size_t(list.Items()[size_t(i)].Index)];
            list.SetMarked(i, marked);
            list.SetMarkReason(i, reason);
        }
    }

private:
    std::vector<std::pair<bool, TMarkReason>> FMarks;
};

// Each marked entry of `a`, both sorted by lower-case name: is its name in `b`?
void SetMarkReasons(TFileListModel& a, const TFileListModel& b) {
    int j = 0;
    for (int i = 0; i < a.Count(); ++i) {
        const QByteArray& name = a.NameKey(i).Lower;
        while (j < b.Count() && CompareNames(b.NameKey(j).Lower, name) < 0)
            ++j;
        if (!a.Items()[size_t(i)].Marked)
            continue;
        const bool there = j < b.Count() && CompareNames(b.NameKey(j).Lower, name) == 0;
        a.SetMarkReason(i, there ? TMarkReason::mrDiffers : TMarkReason::mrOnlyHere);
    }
}

} // namespace

void CompareListings(TFileListModel& a, TFileListModel& b) {
    SortByName(a);
    SortByName(b);
    MergeByName(a, b, SameListingData, [&a](int i, bool marked) {
        a.SetMarked(i, marked);
        return true;
    });
}

bool CompareFolders(TFileListModel& left, TFileListModel& right, const TFolderOptions& options,
                    const TFolderKeepGoing& keepGoing) {
    if (!options.Any()) {
        CompareListings(left, right);
        CompareListings(right, left);
        return true;
    }
    const TSavedMarks leftMarks(left), rightMarks(right);
    TFolderComparer comparer(options, keepGoing, left.Count() + right.Count());
    comparer.Enter(left.Directory(), right.Directory());
    // The second pass asks mostly about the pairs the first one read.
    std::unordered_map<quint64, bool> known;
    const auto same = [&](const TFileItem& l, const TFileItem& r) {
        const quint64 key = quint64(quint32(l.Index)) << 32 | quint32(r.Index);
        const auto [at, fresh] = known.try_emplace(key, false);
        if (fresh)
            at->second = comparer.Same(left.Directory(), l, right.Directory(), r);
        return at->second;
    };
    const auto marker = [&comparer](TFileListModel& list) {
        return [&comparer, &list](int i, bool marked) {
            list.SetMarked(i, marked);
            return comparer.Step();
        };
    };
    SortByName(left);
    SortByName(right);
    MergeByName(left, right, same, marker(left));
    MergeByName(
        right, left, [&](const TFileItem& r, const TFileItem& l) { return same(l, r); },
        marker(right));
    if (comparer.Stopped()) {
        leftMarks.Restore(left);
        rightMarks.Restore(right);
        return false;
    }
    if (options.Contents) {
        SetMarkReasons(left, right);
        SetMarkReasons(right, left);
    }
    return true;
}
