/*
 * Checks the file list's sorting, scanning, navigation, deleting, marking and column texts without
 * opening a window. A small reference sort defines the expected order of equal keys, and the
 * list's result is compared with it entry by entry, both on a real folder and on seeded random
 * lists. The folder tests share one example tree made before the first test, while tests that need
 * other files build their own folders beside it. Most of them give a fresh model a folder, change
 * its sort mode or row, and then read back names, row and events. Model rows count from 1 because
 * row 0 is the title, so entry i stands in row i + 1.
 */
#include <random>

#include <QSignalSpy>
#include <QTest>

#include "FileListFormat.h"
#include "FileListModel.h"
#include "Fixture.h"
#include "Paths.h"

using namespace fixture;

// Lets a QVariant hold the enum, which the "mode" column of sortModes_data and its QFETCH rely on.
Q_DECLARE_METATYPE(TSortFile)

namespace {

// The partition-exchange sort written plainly over SortKey, keys computed
// afresh at every comparison; the list's own sort must order exactly alike.
void ReferenceSort(std::vector<TFileItem>& v, int l, int r, int k, bool desc) {
    // Descending order swaps the operands instead of negating the result. A negated test would be
    // true for equal keys, and the scans below would then run past the pivot's equals and could
    // leave the range.
    const auto less = [&](const TSortKey& a, const TSortKey& b) {
        return desc ? SortKeyLess(b, a) : SortKeyLess(a, b);
    };
    // The pivot is a copy of the key, not a reference to the item, because the swaps below may
    // move the item that supplied it. The middle element is read at once, so the range must hold
    // at least one item.
    const TSortKey p = SortKey(v[size_t((l + r) / 2)], k);
    int i = l, j = r;
    do {
        while (less(SortKey(v[size_t(i)], k), p))
            ++i;
        while (less(p, SortKey(v[size_t(j)], k)))
            --j;
        // Both scans stop on keys equal to the pivot, so equal items are swapped too and the sort
        // is not stable. Two items x1, x2 with the same key meet at i = 0, j = 1 and come out as
        // x2, x1. The order of ties therefore depends on exactly these steps, including the <=
        // here.
        if (i <= j) {
            std::swap(v[size_t(i)], v[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    // After the loop j < i, and whatever lies between them equals the pivot and is already in
    // place. Ranges of one item or none are not entered, which keeps the precondition on the
    // middle element.
    if (l < j)
        ReferenceSort(v, l, j, k, desc);
    if (i < r)
        ReferenceSort(v, i, r, k, desc);
}

// Re-sorts by key k inside each run of neighbours that agree in key 1 and key g, leaving the runs
// themselves where they are. It relies on v being grouped by those keys already, since equal items
// that are apart count as separate runs.
void ReferenceRuns(std::vector<TFileItem>& v, int g, int k) {
    const auto same = [&](size_t a, size_t b) {
        return SortKey(v[a], 1) == SortKey(v[b], 1) && SortKey(v[a], g) == SortKey(v[b], g);
    };
    for (size_t start = 0; start < v.size();) {
        size_t end = start + 1;
        while (end < v.size() && same(start, end))
            ++end;
        // Keys 6 to 9 sort downwards and 2 to 5 upwards. Any other k leaves the runs untouched,
        // which is how mode 1 ends with nothing but the grouping.
        if (k >= 2 && k <= 9)
            ReferenceSort(v, int(start), int(end) - 1, k, k >= 6);
        start = end;
    }
}

void ReferenceApply(std::vector<TFileItem>& v, int mode) {
    // Tie-break key for each mode, indexed by the mode's ordinal. Modes 2 to 5 map to keys 3 or 4
    // and modes 6 to 9 to keys 7 or 8, so a tie is settled in the same direction as the main key.
    // Mode 4, by extension, falls back on key 3, the lower-cased name.
    static const int kSecondary[10] = {0, 0, 3, 4, 3, 3, 7, 8, 7, 7};
    const int last = int(v.size()) - 1;
    if (mode == 0) {
        ReferenceSort(v, 0, last, 0, false);
        return;
    }
    // Kind is sorted upwards in every mode but 0, before the main key is looked at. That keeps
    // ".." first and folders ahead of files in the reversed modes as well: smRevName gives "..",
    // src, Docs and then the files.
    ReferenceSort(v, 0, last, 1, false);
    ReferenceRuns(v, 1, mode);
    if (mode >= 2)
        ReferenceRuns(v, mode, kSecondary[mode]);
}

// Collecting into a QStringList turns name bytes into text, which suits comparison with literals.
// Names that are not UTF-8 lose their distinction this way, so namesAreTheListedBytes gathers byte
// arrays instead.
QStringList NamesOf(const std::vector<TFileItem>& items) {
    QStringList names;
    for (const TFileItem& item : items)
        names << item.Name;
    return names;
}

} // namespace

// Qt Test runs the private slots in order, with each slot ending in _data supplying the rows for
// the slot it is named after. The folder at FRoot is shared by all of them, so a test must not
// change its contents; new files go into separate folders under FTemp, which is removed with this
// object.
class TestFileListModel : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp;
    QString FRoot; // the example folder, with a trailing "/"

private slots:
    void initTestCase();

    void sortModes_data();
    void sortModes();
    void sortMatchesPlainPartitionSort();
    void extensionKeys_data();
    void extensionKeys();
    void namesCompareByteByByte();
    void nameKeysKeepStrayBytes_data();
    void nameKeysKeepStrayBytes();

    void scanKeepsListingOrder();
    void writingSortFileKeepsCurrentEntry();
    void emptyListKeepsSortMode();
    void deleteItem_data();
    void deleteItem();
    void openFolderAndGoUp();
    void rootHasNoParentEntry();
    void listsHiddenEntriesAndLinks();
    void unreadableFolderGivesEmptyList();
    void folderAlwaysEndsInSlash();
    void driveNotReadyChangesNothing();
    void openFileAndDeleteRequestCarryName();
    void namesAreTheListedBytes_data();
    void namesAreTheListedBytes();
    void toggleMark();
    void largeFileKeepsFullSize();

    void columnTexts_data();
    void columnTexts();
    void dateTextBeforeEpoch_data();
    void dateTextBeforeEpoch();
    void toggledSortFile();
};

// A failure here makes Qt Test skip the remaining tests, so none of them runs against a missing
// folder.
void TestFileListModel::initTestCase() {
    QVERIFY(FTemp.isValid());
    FRoot = FTemp.path() + "/T/";
    MakeExampleFolder(FRoot);
}

void TestFileListModel::sortModes_data() {
    QTest::addColumn<TSortFile>("mode");
    QTest::addColumn<QStringList>("order"); // empty: computed from the listing

    const auto row = [](const char* tag, TSortFile mode, QStringList order) {
        QTest::newRow(tag) << mode << order;
    };
    row("smNone", TSortFile::smNone, {});
    row("smFolder", TSortFile::smFolder, {});
    row("smName", TSortFile::smName,
        {"..", "Docs", "src", "a.c", "B.txt", "Makefile", "readme.TXT"});
    row("smRevName", TSortFile::smRevName,
        {"..", "src", "Docs", "readme.TXT", "Makefile", "B.txt", "a.c"});
    // Makefile has no extension, and its empty key sorts before ".c". B.txt and readme.TXT tie on
    // ".txt" and are settled by name. The reversed row below turns both decisions round, within
    // the files.
    row("smExt", TSortFile::smExt, {"..", "Docs", "src", "Makefile", "a.c", "B.txt", "readme.TXT"});
    row("smRevExt", TSortFile::smRevExt,
        {"..", "src", "Docs", "readme.TXT", "B.txt", "a.c", "Makefile"});
    // The two folders tie on size 0, so their names decide: Docs before src here, src before Docs
    // in the reversed mode.
    row("smSize", TSortFile::smSize,
        {"..", "Docs", "src", "Makefile", "B.txt", "readme.TXT", "a.c"});
    row("smRevSize", TSortFile::smRevSize,
        {"..", "src", "Docs", "a.c", "readme.TXT", "B.txt", "Makefile"});
    // a.c and readme.TXT share their write time: the name settles it.
    row("smDate", TSortFile::smDate,
        {"..", "src", "Docs", "B.txt", "a.c", "readme.TXT", "Makefile"});
    row("smRevDate", TSortFile::smRevDate,
        {"..", "Docs", "src", "Makefile", "readme.TXT", "a.c", "B.txt"});
}

void TestFileListModel::sortModes() {
    QFETCH(TSortFile, mode);
    QFETCH(QStringList, order);

    TReadyModel model;
    model.SetDirectory(FRoot);
    QCOMPARE(model.SortFile(), TSortFile::smNone);
    std::vector<TFileItem> listing = model.Items();
    QCOMPARE(listing.size(), size_t(7));
    if (order.isEmpty()) { // depends on the order the system lists the folder in
        ReferenceApply(listing, SortFileOrdinal(mode));
        order = NamesOf(listing);
    }
    model.SetSortFile(mode);
    QCOMPARE(model.SortFile(), mode);
    QCOMPARE(Names(model), order);

    // From another order the same mode gives the same list, except smFolder,
    // which only groups and so keeps what the kind sort leaves of that order.
    model.SetSortFile(TSortFile::smRevSize);
    // The expected order has to be worked out from the list as it stands now, before SetSortFile
    // rearranges it. Ties in the kind sort depend on the incoming order, so the value computed
    // from the listing no longer applies.
    if (mode == TSortFile::smFolder) {
        listing = model.Items();
        ReferenceApply(listing, SortFileOrdinal(mode));
        order = NamesOf(listing);
    }
    model.SetSortFile(mode);
    QCOMPARE(Names(model), order);
    // Index records an entry's place in the original listing and travels with it through every
    // sort, so going back to smNone must bring back 0, 1, 2 and so on.
    model.SetSortFile(TSortFile::smNone);
    for (int i = 0; i < model.Count(); ++i)
        QCOMPARE(model.Items()[size_t(i)].Index, i);
}

// Runs 60 random lists through all ten modes. The fixed seed makes the generator give the same
// numbers on each run, so a round and mode named in a failure can be repeated.
void TestFileListModel::sortMatchesPlainPartitionSort() {
    // Many ties (names equal but for case, equal sizes and dates) so that the
    // order of equal keys shows any difference in the partition.
    std::mt19937 random(7);
    const QStringList stems = {"a", "A", "b", "B.c", "b.C", "x.tar.gz", ".profile", "Z", "_1", "~"};
    for (int round = 0; round < 60; ++round) {
        std::vector<TFileItem> items;
        // Gives 1 to 40 items. Zero is left out because ReferenceSort reads its middle element
        // without checking for an empty range.
        const int n = 1 + int(random() % 40);
        for (int i = 0; i < n; ++i) {
            TFileItem item;
            item.Index = i;
            // Kinds 1 and 2 are folder and file, so each list can hold two groups and the runs
            // must stop at the border between them.
            item.Kind = static_cast<TFileKind>(1 + random() % 2);
            item.Name = stems[int(random() % stems.size())].toUtf8();
            // Sizes are 0, 1 or 2, or the same shifted by 33 bits. Since 1 << 33 is 8589934592
            // with its low 32 bits all zero, a comparison cut to 32 bits would take it for 0 and
            // give another order.
            item.Size = qint64(random() % 3) << (random() % 2 ? 33 : 0);
            item.Date = 36000.0 + double(random() % 3) / 7.0;
            items.push_back(item);
        }
        // Each mode starts from a new list in the generated order. Carrying one list from mode to
        // mode would change the order of ties and no longer match the reference, which starts from
        // items.
        for (int mode = 0; mode <= 9; ++mode) {
            TFileItemList list;
            for (const TFileItem& item : items)
                list.Append(item);
            std::vector<TFileItem> expected = items;
            list.ApplySort(static_cast<TSortFile>(mode));
            ReferenceApply(expected, mode);
            // Positions are compared by Index, as many items share a name and swapped equals would
            // go unnoticed if names were compared.
            QVector<int> got, want;
            for (size_t i = 0; i < items.size(); ++i) {
                got << list.Items()[i].Index;
                want << expected[i].Index;
            }
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("round %1 mode %2").arg(round).arg(mode)));
        }
    }
}

void TestFileListModel::extensionKeys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("ext");
    QTest::newRow("short") << "a.c" << QByteArray(".c");
    QTest::newRow("none") << "Makefile" << QByteArray();
    // A dot in first place counts like any other, so the whole name becomes the extension.
    QTest::newRow("dot file") << ".profile" << QByteArray(".profile");
    QTest::newRow("last dot") << "archive.tar.gz" << QByteArray(".gz");
    QTest::newRow("lower-cased") << "README.TXT" << QByteArray(".txt");
    QTest::newRow("trailing dot") << "name." << QByteArray(".");
    QTest::newRow("backslash is a name character") << "a.b\\c" << QByteArray(".b\\c");
    // The expected bytes are split into two literals because a \x escape takes in every hex digit
    // that follows, and the "be" of "ber" would be read as part of the number. This row's value
    // leaves out the dot, which the test puts in front.
    QTest::newRow("non-ASCII") << QString::fromUtf8("ÄRGER.ÜBER")
                               << QByteArray("\xc3\xbc"
                                             "ber");
}

void TestFileListModel::extensionKeys() {
    QFETCH(QString, name);
    QFETCH(QByteArray, ext);
    QByteArray expected = ext;
    if (name.endsWith(QString::fromUtf8("ÜBER")))
        expected = QByteArray(".") + ext;
    TFileItem item;
    item.Name = name.toUtf8();
    // Keys 4 and 8 must be identical: the reversed mode differs in the direction of the
    // comparison, not in the key.
    QCOMPARE(std::get<QByteArray>(SortKey(item, 4)), expected);
    QCOMPARE(std::get<QByteArray>(SortKey(item, 8)), expected);
    const TNameKey key = MakeNameKey(name.toUtf8());
    QCOMPARE(QByteArray(key.Ext().data(), qsizetype(key.Ext().size())), expected);
}

void TestFileListModel::namesCompareByteByByte() {
    // Unsigned bytes, shorter prefix first; no locale collation.
    TFileItemList list;
    const QStringList names = {"b", QString::fromUtf8("é"), "_", "~", "9", "ab", "a", "A_"};
    for (int i = 0; i < names.size(); ++i)
        list.Append({i, TFileKind::fkFile, names[i].toUtf8(), 0, 0.0, false});
    list.ApplySort(TSortFile::smName);
    QStringList got;
    for (const TFileItem& item : list.Items())
        got << item.Name;
    // Letters are compared in lower case, by byte value: "9" is 39 hex, "_" 5F, "a" 61, "~" 7E,
    // and "é" starts with C3. The "_" shows which way case is folded, since in upper case "A_"
    // would come after "AB". The "é" shows that bytes are unsigned, as a signed C3 would be
    // negative and sort first.
    QCOMPARE(got, (QStringList{"9", "_", "a", "A_", "ab", "b", "~", QString::fromUtf8("é")}));
}

void TestFileListModel::nameKeysKeepStrayBytes_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("lower");
    QTest::newRow("ascii") << QByteArray("ReadMe.TXT") << QByteArray("readme.txt");
    QTest::newRow("utf-8") << QByteArray("\xc3\x84rger.TXT") << QByteArray("\xc3\xa4rger.txt");
    // Letters around a byte that is not UTF-8 are still lower-cased; the
    // byte itself stays, so it never equals the U+FFFD it would read as.
    QTest::newRow("latin-1") << QByteArray("CAF\xc9.TXT") << QByteArray("caf\xc9.txt");
    // The stray 80 must not throw off the decoding of what follows: C3 84 is still read as one
    // letter and becomes C3 A4.
    QTest::newRow("lone continuation byte")
        << QByteArray("\x80\xc3\x84Z") << QByteArray("\x80\xc3\xa4z");
    // C3 opens a two-byte sequence, but the name ends before the second byte, so it is kept as it
    // is.
    QTest::newRow("cut sequence") << QByteArray("A\xc3") << QByteArray("a\xc3");
}

void TestFileListModel::nameKeysKeepStrayBytes() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, lower);
    QCOMPARE(MakeNameKey(name).Lower, lower);
    TFileItem item;
    item.Name = name;
    QCOMPARE(std::get<QByteArray>(SortKey(item, 3)), lower);
    // The extension starts at the last dot: in "caf\xc9.txt" that is index 4, giving ".txt".
    // Without a dot lastIndexOf returns -1, and taking the part from the end of the name gives the
    // empty key expected.
    QCOMPARE(std::get<QByteArray>(SortKey(item, 4)),
             lower.mid(lower.lastIndexOf('.') < 0 ? lower.size() : lower.lastIndexOf('.')));
}

void TestFileListModel::scanKeepsListingOrder() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    QStringList sorted = Names(model);
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"..", "B.txt", "Docs", "Makefile", "a.c", "readme.TXT", "src"}));
    // The order is the system's own, whatever it is.
    QStringList system =
        QDir(FRoot).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    // QDir lists both "." and "..", while the model shows just the parent entry, so "." has to go
    // before the two are compared.
    system.removeOne(".");
    QCOMPARE(Names(model), system);
    for (int i = 0; i < model.Count(); ++i) {
        const TFileItem& item = model.Items()[size_t(i)];
        QCOMPARE(item.Index, i);
        QVERIFY(!item.Marked);
        const TFileKind kind = item.Name == ".."                           ? TFileKind::fkParent
                               : item.Name == "src" || item.Name == "Docs" ? TFileKind::fkFolder
                                                                           : TFileKind::fkFile;
        QCOMPARE(item.Kind, kind);
        if (kind != TFileKind::fkFile)
            QCOMPARE(item.Size, 0);
    }
    // Seven entries and the title row make 8, and a newly read folder starts with its first entry
    // current.
    QCOMPARE(model.RowCount(), 8);
    QCOMPARE(model.Row(), 1);
}

void TestFileListModel::writingSortFileKeepsCurrentEntry() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    model.SelectItemByName("Makefile");
    model.SetSortFile(TSortFile::smName);
    QCOMPARE(model.CurrentItem()->Name, QStringLiteral("Makefile"));
    // By name Makefile is entry 5 and so in row 6; reversed it is entry 4, in row 5. The row
    // follows the entry and not the other way round.
    QCOMPARE(model.Row(), 6);
    model.SetSortFile(TSortFile::smRevName);
    QCOMPARE(model.CurrentItem()->Name, QStringLiteral("Makefile"));
    QCOMPARE(model.Row(), 5);
    model.SelectItemByName("makefile"); // case-sensitive: no such entry
    QCOMPARE(model.Row(), 1);
}

// With nothing listed, SetSortFile leaves the mode at smNone. RowCount is still 2, the title and
// one blank row, so the current row can stay at 1 without an entry behind it, and marking or
// opening there must do nothing.
void TestFileListModel::emptyListKeepsSortMode() {
    TReadyModel model;
    model.SetSortFile(TSortFile::smExt);
    QCOMPARE(model.SortFile(), TSortFile::smNone);
    QCOMPARE(model.RowCount(), 2);
    model.ToggleMark();
    model.OpenCurrentItem();
    QCOMPARE(model.Row(), 1);
}

// currentRow and newRow count from 1 but index counts from 0, so index 4 is the entry in row 5.
// Deleting the current entry moves to the one above it.
void TestFileListModel::deleteItem_data() {
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<QString>("newCurrent");
    // Sorted by name: .., Docs, src, a.c, B.txt, Makefile, readme.TXT
    QTest::newRow("current in row 5") << 5 << 4 << 4 << "a.c";
    // There is no entry above row 1, so the row stays and the next entry moves up into it.
    QTest::newRow("current in row 1") << 1 << 0 << 1 << "Docs";
    QTest::newRow("current last") << 7 << 6 << 6 << "Makefile";
    QTest::newRow("below current") << 3 << 5 << 3 << "src";
    // Index 1 is Docs in row 2. With it gone B.txt moves from row 5 to row 4, and the current row
    // must move along to stay on the same entry.
    QTest::newRow("above current") << 5 << 1 << 4 << "B.txt";
    // Valid indexes are 0 to 6, so 7 is the first one past the end. DeleteItem must return false
    // and leave list and row alone.
    QTest::newRow("outside the list") << 5 << 7 << 5 << "B.txt";
    QTest::newRow("negative") << 5 << -1 << 5 << "B.txt";
}

void TestFileListModel::deleteItem() {
    QFETCH(int, currentRow);
    QFETCH(int, index);
    QFETCH(int, newRow);
    QFETCH(QString, newCurrent);
    TReadyModel model;
    model.SetDirectory(FRoot);
    model.SetSortFile(TSortFile::smName);
    model.SetRow(currentRow);
    const bool inside = index >= 0 && index < model.Count();
    QCOMPARE(model.DeleteItem(index), inside);
    QCOMPARE(model.Count(), inside ? 6 : 7);
    QCOMPARE(model.RowCount(), model.Count() + 1);
    QCOMPARE(model.Row(), newRow);
    QCOMPARE(model.CurrentItem()->Name, newCurrent);
}

void TestFileListModel::openFolderAndGoUp() {
    TReadyModel model;
    QStringList events;
    model.OnDirectoryChanged = [&](TFileListModel& sender) {
        QCOMPARE(&sender, &model);
        events << sender.Directory();
    };
    model.SetDirectory(FRoot);
    model.SetSortFile(TSortFile::smExt);
    model.SelectItemByName("src");
    model.OpenCurrentItem();
    QCOMPARE(model.Directory(), FRoot + "src/");
    QCOMPARE(model.Row(), 1);
    QCOMPARE(Names(model), QStringList{".."});
    // The sort mode belongs to the model and not to the folder, so it outlasts the change of
    // directory.
    QCOMPARE(model.SortFile(), TSortFile::smExt);

    model.OpenCurrentItem(); // ".." goes up
    QCOMPARE(model.Directory(), FRoot);
    // Going up selects the folder just left instead of the first entry. By extension the list
    // begins "..", Docs, src, which puts it in row 3.
    QCOMPARE(model.CurrentItem()->Name, QStringLiteral("src"));
    QCOMPARE(model.Row(), 3);
    // One event for each folder change and none for sorting or selecting. The handler reads
    // Directory() from the sender, so the new path must be set before the event is raised.
    QCOMPARE(events, (QStringList{FRoot, FRoot + "src/", FRoot}));
}

void TestFileListModel::rootHasNoParentEntry() {
    TReadyModel model;
    int changes = 0;
    model.OnDirectoryChanged = [&](TFileListModel&) { ++changes; };
    model.SetDirectory("/");
    QVERIFY(!Names(model).contains(".."));
    QVERIFY(!Names(model).contains("."));
    model.SetRow(3);
    model.GoUpOneLevel();
    QCOMPARE(model.Directory(), QStringLiteral("/"));
    QCOMPARE(model.Row(), 1);
    // Going up from "/" has nowhere to go but still reads the folder again: the event is raised a
    // second time and the row returns to 1.
    QCOMPARE(changes, 2);
}

void TestFileListModel::listsHiddenEntriesAndLinks() {
    const QString dir = FTemp.path() + "/links/";
    MakeFolder(dir + "real", At(2011, 1, 1, 0, 0));
    MakeFile(dir + ".hidden", 7, At(2011, 1, 1, 0, 0));
    QVERIFY(QFile::link(dir + "real", dir + "to-real"));
    QVERIFY(QFile::link(dir + "nowhere", dir + "dangling"));
    TReadyModel model;
    model.SetDirectory(dir);
    model.SetSortFile(TSortFile::smName);
    // Folders come first, and the link to one is among them. In the files ".hidden" leads because
    // "." has a lower byte value than "d".
    QCOMPARE(Names(model), (QStringList{"..", "real", "to-real", ".hidden", "dangling"}));
    QCOMPARE(model.Items()[2].Kind, TFileKind::fkFolder); // a link counts as its target
    QCOMPARE(model.Items()[3].Size, 7);
    // The link's target does not exist, so there is no folder to count it as and it is listed as a
    // file.
    QCOMPARE(model.Items()[4].Kind, TFileKind::fkFile);
    model.SelectItemByName("to-real");
    model.OpenCurrentItem();
    // The path keeps the link's own name and is not resolved to "real/". Going up depends on this,
    // since it looks for the last part of the path among the entries.
    QCOMPARE(model.Directory(), dir + "to-real/");
    model.GoUpOneLevel();
    QCOMPARE(model.CurrentItem()->Name, QStringLiteral("to-real"));
}

void TestFileListModel::unreadableFolderGivesEmptyList() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    model.SetSortFile(TSortFile::smSize);
    int changes = 0;
    model.OnDirectoryChanged = [&](TFileListModel&) { ++changes; };
    const QString missing = FTemp.path() + "/NoSuchFolder/";
    model.SetDirectory(missing);
    QCOMPARE(model.Directory(), missing);
    QCOMPARE(model.Count(), 0);
    QCOMPARE(model.RowCount(), 2);
    QCOMPARE(model.Row(), 1);
    // CurrentItem() is null when the list is empty, although Row() is still 1, so a caller has to
    // test the pointer and not the row.
    QVERIFY(model.CurrentItem() == nullptr);
    QCOMPARE(changes, 1);
    model.GoUpOneLevel(); // back to the temporary folder, "NoSuchFolder" is not there
    QCOMPARE(model.Directory(), FTemp.path() + "/");
    // The name to select is not found, so the row falls back to 1, as with any failed
    // SelectItemByName.
    QCOMPARE(model.Row(), 1);
}

void TestFileListModel::folderAlwaysEndsInSlash() {
    // A folder handed over without its "/" (a hand-edited store) is listed
    // as that folder, and everything built from it stays inside it.
    TReadyModel model;
    QStringList events;
    model.OnDirectoryChanged = [&](TFileListModel& sender) { events << sender.Directory(); };
    model.SetDirectory(StripTrailingBackslash(FRoot));
    QCOMPARE(model.Directory(), FRoot);
    QCOMPARE(model.Count(), 7);
    model.SetSortFile(TSortFile::smName);
    model.SelectItemByName("src");
    model.OpenCurrentItem();
    QCOMPARE(model.Directory(), FRoot + "src/");
    model.SetDirectory(FRoot + "src");
    QCOMPARE(model.Directory(), FRoot + "src/");
    model.GoUpOneLevel();
    QCOMPARE(model.CurrentItem()->Name, QStringLiteral("src"));
    // All four events carry the path with its "/", including the two whose folder was handed over
    // without one.
    QCOMPARE(events, (QStringList{FRoot, FRoot + "src/", FRoot + "src/", FRoot}));
}

void TestFileListModel::driveNotReadyChangesNothing() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    model.SetRow(4);
    int changes = 0;
    model.OnDirectoryChanged = [&](TFileListModel&) { ++changes; };
    model.SetVolumes(TVolumes([] { return QList<TVolume>{{"/", false}}; }));
    model.SetDirectory(FRoot + "src/");
    model.Refresh();
    // The drives are made ready again so that the next two calls can be refused for their paths
    // alone.
    model.SetVolumes(AllDrivesReady());
    model.SetDirectory("relative/"); // never ready
    model.SetDirectory("");
    QCOMPARE(model.Directory(), FRoot);
    QCOMPARE(model.Row(), 4);
    QCOMPARE(model.Count(), 7);
    // A refused SetDirectory or Refresh raises no event and leaves folder, row and entries as they
    // were. This differs from a missing folder on a ready drive, which is entered and shown empty.
    QCOMPARE(changes, 0);
}

void TestFileListModel::openFileAndDeleteRequestCarryName() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    QStringList selected, deleted;
    model.OnFileSelect = [&](TFileListModel& sender, const QString& name) {
        QCOMPARE(&sender, &model);
        selected << name;
    };
    model.OnFileDelete = [&](TFileListModel&, const QString& name) { deleted << name; };
    model.SelectItemByName("a.c");
    model.OpenCurrentItem();
    model.RequestDelete();
    QCOMPARE(selected, QStringList{"a.c"});
    // Both handlers get the bare name without its folder. Opening a file reports it and, unlike
    // opening a folder, leaves the directory unchanged.
    QCOMPARE(deleted, QStringList{"a.c"});
    QCOMPARE(model.Directory(), FRoot);
}

void TestFileListModel::namesAreTheListedBytes_data() {
    // Each name that is not UTF-8 beside the name it reads as when decoded
    // (U+FFFD in place of the stray byte).
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("lookAlike");
    QTest::newRow("latin-1") << QByteArray("caf\xe9") << QByteArray("caf\xef\xbf\xbd");
    QTest::newRow("lone continuation byte") << QByteArray("\x80z") << QByteArray("\xef\xbf\xbdz");
}

void TestFileListModel::namesAreTheListedBytes() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, lookAlike);
    // The path is built in bytes and carries the row's tag, so the two rows work in separate
    // folders.
    const QByteArray dir =
        QFile::encodeName(FTemp.path()) + "/bytes-" + QTest::currentDataTag() + '/';
    QVERIFY(QDir().mkpath(QFile::decodeName(dir)));
    for (const QByteArray& file : {name + ".txt", lookAlike + ".txt", name + "/inner.txt"}) {
        // The folder and files are made with system calls because these names would not survive
        // being turned into a QString and back. The folder must exist before the file inside it is
        // opened.
        if (file.endsWith("/inner.txt"))
            QVERIFY(::mkdir((dir + name).constData(), 0755) == 0);
        const int fd = ::open((dir + file).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    TReadyModel model;
    model.SetDirectory(dir);
    model.SetSortFile(TSortFile::smName);
    QByteArrayList names;
    for (const TFileItem& item : model.Items())
        names << item.Name;
    // Both sides are sorted because this comparison is about which names are listed, not their
    // order.
    std::sort(names.begin(), names.end());
    QByteArrayList expected{"..", name, name + ".txt", lookAlike + ".txt"};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(names, expected);

    QByteArrayList selected, deleted;
    model.OnFileSelect = [&](TFileListModel&, const QByteArray& n) { selected << n; };
    model.OnFileDelete = [&](TFileListModel&, const QByteArray& n) { deleted << n; };
    // Matching by decoded text could land on the look-alike, which reads the same. The byte
    // comparison that follows tells the two apart.
    model.SelectItemByName(name + ".txt");
    QCOMPARE(model.CurrentItem()->Name, name + ".txt");
    model.OpenCurrentItem();
    model.RequestDelete();
    QCOMPARE(selected, QByteArrayList{name + ".txt"});
    QCOMPARE(deleted, QByteArrayList{name + ".txt"});

    // The folder of that name opens with its entries, and going up makes it
    // current again.
    model.SelectItemByName(name);
    model.OpenCurrentItem();
    QCOMPARE(model.Directory(), dir + name + '/');
    QCOMPARE(Names(model), (QStringList{"..", "inner.txt"}));
    model.GoUpOneLevel();
    QCOMPARE(model.Directory(), dir);
    QCOMPARE(model.CurrentItem()->Name, name);
}

void TestFileListModel::toggleMark() {
    TReadyModel model;
    model.SetDirectory(FRoot);
    // Row 6 is Items()[5]. Marking an entry also steps down a row, so two calls in succession mark
    // entries 5 and 6.
    model.SetRow(6);
    model.ToggleMark();
    QCOMPARE(model.Row(), 7);
    model.ToggleMark(); // last row: flips, stays
    QCOMPARE(model.Row(), 7);
    QVERIFY(model.Items()[5].Marked);
    QVERIFY(model.Items()[6].Marked);
    QCOMPARE(model.MarkedCount(), 2);
    model.SetSortFile(TSortFile::smName); // sorting keeps marks
    QCOMPARE(model.MarkedCount(), 2);
    model.ToggleMark(); // the current entry moved with the sort and is marked
    QCOMPARE(model.MarkedCount(), 1);
    model.Refresh(); // a new reading forgets them
    QCOMPARE(model.MarkedCount(), 0);
}

void TestFileListModel::largeFileKeepsFullSize() {
    const QString dir = FTemp.path() + "/big/";
    MakeFolder(dir, At(2010, 1, 1, 0, 0));
    // This is 3221225472, above the signed 32-bit limit of 2147483647. Held in 32 signed bits, it
    // and the size of mid.bin would turn negative and sort before the 300 bytes of small.bin.
    const qint64 big = qint64(3) << 30;
    MakeFile(dir + "huge.bin", big, At(2010, 1, 1, 0, 0));
    MakeFile(dir + "small.bin", 300, At(2010, 1, 1, 0, 0));
    MakeFile(dir + "mid.bin", (qint64(1) << 31) + 5, At(2010, 1, 1, 0, 0));
    TReadyModel model;
    model.SetDirectory(dir);
    model.SetSortFile(TSortFile::smSize);
    QCOMPARE(Names(model), (QStringList{"..", "small.bin", "mid.bin", "huge.bin"}));
    QCOMPARE(model.Items()[3].Size, big);
    QCOMPARE(SizeText(model.Items()[3]), QStringLiteral("3221225472"));
    model.SetSortFile(TSortFile::smRevSize);
    QCOMPARE(Names(model), (QStringList{"..", "huge.bin", "mid.bin", "small.bin"}));
}

void TestFileListModel::columnTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("parent") << 0 << qint64(0) << "<  Up  >";
    // A folder shows its label whatever its size field holds; 4096 must not appear.
    QTest::newRow("folder") << 1 << qint64(4096) << "<Folder>";
    QTest::newRow("no separators") << 2 << qint64(1234567) << "1234567";
    QTest::newRow("empty") << 2 << qint64(0) << "0";
    // The low 32 bits of this value are all zero, so a size cut short would print as "0".
    QTest::newRow("beyond 32 bits") << 2 << (qint64(5) << 32) << "21474836480";
}

void TestFileListModel::columnTexts() {
    QFETCH(int, kind);
    QFETCH(qint64, size);
    QFETCH(QString, text);
    TFileItem item;
    item.Kind = static_cast<TFileKind>(kind);
    item.Size = size;
    QCOMPARE(SizeText(item), text);

    // The write time of a real file, shown in local time to the minute.
    TReadyModel model;
    model.SetDirectory(FRoot);
    model.SelectItemByName("readme.TXT");
    QCOMPARE(DateText(model.CurrentItem()->Date), QStringLiteral("05.03.01 14:07"));
    model.SelectItemByName("Makefile");
    QCOMPARE(DateText(model.CurrentItem()->Date), QStringLiteral("01.06.02 23:59"));
    // A whole minute stored as a fraction just below it still shows that minute.
    QCOMPARE(DateText(36000.0 + 14.0 / 24.0 - 1e-12), QStringLiteral("24.07.98 14:00"));
}

void TestFileListModel::dateTextBeforeEpoch_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const auto local = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::LocalTime);
    };
    // Day numbers below 0 count whole days back from the epoch while the
    // fraction still runs forward through the day.
    QTest::newRow("epoch") << local(1899, 12, 30, 0, 0) << "30.12.99 00:00";
    // By this rule 06:00 on that day is -1.25: day -1, then a quarter of a day onwards. Reading
    // the number as plain time before the epoch would give 18:00 instead.
    QTest::newRow("morning of the day before") << local(1899, 12, 29, 6, 0) << "29.12.99 06:00";
    QTest::newRow("midnight of the day before") << local(1899, 12, 29, 0, 0) << "29.12.99 00:00";
    QTest::newRow("a minute before the epoch") << local(1899, 12, 29, 23, 59) << "29.12.99 23:59";
    // The text keeps two digits of the year, so 1800 here and 1900 in the next row both show as
    // "00".
    QTest::newRow("noon in 1800") << local(1800, 1, 1, 12, 0) << "01.01.00 12:00";
    QTest::newRow("after the epoch") << local(1900, 1, 2, 18, 30) << "02.01.00 18:30";
}

void TestFileListModel::dateTextBeforeEpoch() {
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(DateText(FileTimeToDate(time)), text);
    // A stored fraction a hair below the next minute still shows that minute,
    // also where the day number is negative.
    const double next = FileTimeToDate(time.addSecs(60));
    // 1e-10 of a day is about 9 microseconds, far less than the minute the text resolves.
    QCOMPARE(DateText(next - 1e-10), DateText(next));
}

// The second argument is the upward mode of the chosen column. If it is already the current mode
// the result is its reversed partner; in the other cases checked, including when the reversed mode
// is current, the upward mode is returned.
void TestFileListModel::toggledSortFile() {
    QCOMPARE(ToggledSortFile(TSortFile::smExt, TSortFile::smName), TSortFile::smName);
    QCOMPARE(ToggledSortFile(TSortFile::smName, TSortFile::smName), TSortFile::smRevName);
    QCOMPARE(ToggledSortFile(TSortFile::smRevName, TSortFile::smName), TSortFile::smName);
    QCOMPARE(ToggledSortFile(TSortFile::smDate, TSortFile::smDate), TSortFile::smRevDate);
    QCOMPARE(ToggledSortFile(TSortFile::smSize, TSortFile::smSize), TSortFile::smRevSize);
    QCOMPARE(ToggledSortFile(TSortFile::smExt, TSortFile::smExt), TSortFile::smRevExt);
    QCOMPARE(SortFileFromOrdinal(4), std::optional(TSortFile::smExt));
    // Ordinals run from 0 to 9, the same range that indexes kSecondary, so 10 and -1 are the
    // nearest values outside and give no mode.
    QCOMPARE(SortFileFromOrdinal(10), std::nullopt);
    QCOMPARE(SortFileFromOrdinal(-1), std::nullopt);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileListModel)
#include "test_filelist_model.moc"
