/*
 * Checks how the program's state is kept in two INI files, a settings file beside the program and
 * a per-user store. Tests plant raw bytes in one or both, read them merged over a set of defaults
 * and compare fields, or save a state and inspect what is left on disk. On reading, the user store
 * generally beats the settings file, which beats the defaults; font, open files and window bounds
 * come from the settings file alone, while the language skips it. A save goes to both files, and a
 * failed one names the file concerned.
 */
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "FileFaults.h"
#include "IniFile.h"
#include "Settings.h"

namespace {

// A file that can't be opened gives "<missing>", so a comparison with an empty QByteArray passes
// only if the file is there and has no content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, so planting a settings file also makes the program folder. A
// failed QVERIFY records the failure and returns from this helper only; the calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text of a toolbar still in its default place, where only the dock position differs between
// bars. It ends after its last line, so the caller adds the blank line between two sections.
QByteArray ToolbarSection(const QByteArray& name, int dockPos) {
    return "[" + name + "]\nRev=3\nVisible=1\nDockedTo=dMain\nLastDock=dMain\nDockRow=0\nDockPos=" +
           QByteArray::number(dockPos) + "\nFloatLeft=0\nFloatTop=0\nFloatRightX=0\n";
}

// Each test gets a program folder and a user store of its own.
struct TStores {
    // Members are initialised in the order they are declared, and the paths below are built from
    // this one, so it has to stay first. The folder is deleted along with the struct.
    QTemporaryDir Dir;
    // Only the path is made here, not the folder: a test that saves without planting a settings
    // file first has to call mkpath. The closing slash matters, as the file name is appended
    // directly.
    QString ProgramDir = Dir.path() + "/prog/";
    QString Ini = ProgramDir + "teskar.ini";
    QString User = Dir.path() + "/config/Ulvenmark/Teskar.ini";
    TPersistedState Defaults = DefaultPersistedState(ProgramDir);

    // A null array, passed as {}, leaves that file unwritten, which is how a test asks for a
    // missing store. An empty but non-null array would create an empty file instead.
    TPersistedState Read(const QByteArray& ini, const QByteArray& user) const {
        if (!ini.isNull())
            WriteAll(Ini, ini);
        if (!user.isNull())
            WriteAll(User, user);
        return ReadSettings(Ini, User, Defaults);
    }
};

} // namespace

// Qt Test calls the private slots in the order declared here, except those ending in _data, which
// fill the table for the test of the same name. A new test must be declared among them to run.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesTheDefaultFiles();
    void savedStateReadsBack();
    void userStoreWins();
    void languageFromTheSettingsFileAlone();
    void valuesKeptOnlyInTheSettingsFile();
    void mainWindowReadFromTheSettingsFileOnly();
    void numbersAndBadValues();
    void emptyFolderIsIgnored();
    void fileNamesKeepTheirBytes();
    void toolbarLayoutFromBothStores();
    void folderOptionsFromBothStores();
    void changeViewOnlyOnceChanged();
    void rewriteKeepsForeignContent();
    void unwritableSettingsFileIsReported();
    void unwritableUserStoreIsReported();
    void ensureSettingsFile();
    void failedSaveKeepsTheUsersLines();
    void utf16SettingsFileStaysUtf16();
    void oddSettingsFileIsNotOverwritten_data();
    void oddSettingsFileIsNotOverwritten();
    void userStorePathFollowsXdg();
    void settingsFileFollowsProgramFolder();
    void seedSettingsFile();
};

// Follows a first start in order: the settings file is created empty, reading it gives the
// defaults without creating the user store, and the first save then fills both files.
void TestSettings::firstStartWritesTheDefaultFiles() {
    TStores s;
    QVERIFY(QDir().mkpath(s.ProgramDir));
    QVERIFY(EnsureSettingsFile(s.Ini));
    QCOMPARE(ReadAll(s.Ini), QByteArray());
    const TPersistedState state = ReadSettings(s.Ini, s.User, s.Defaults);
    QVERIFY(state == s.Defaults);
    QVERIFY(!QFile::exists(s.User));

    // Starts with a text no save would report, so the comparison below proves that a successful
    // save clears the argument.
    QString failed = "unset";
    QVERIFY(SaveSettings(state, s.Ini, s.User, &failed));
    QCOMPARE(failed, QString());
    const QByteArray dir = s.ProgramDir.toUtf8();
    // Compared byte for byte, so the order of sections and keys, the blank lines and the lack of
    // one at the end are all fixed. The FolderCompare and Changes sections are absent because
    // their values are still the defaults.
    const QByteArray expected = "[Compare]\nDirectoryLeft=" + dir + "\nDirectoryRight=" + dir +
                                "\n\n[View]\nMainWindow=0,0,600,440\nCharSet=0\n"
                                "Font=Courier New,9,,0,clWindowText,1\nHeightExpl=150\n"
                                "VisibleExpl=1\nVisibleStatusBar=1\nSortLeft=4\nSortRight=4\n"
                                "Language=English\n\n[OpenFiles]\nCount=0\n\n" +
                                ToolbarSection("tbFile", 0) + "\n" +
                                ToolbarSection("tbBrowse", 518) + "\n" +
                                ToolbarSection("tbCompare", 323);
    QCOMPARE(ReadAll(s.Ini), expected);

    // The user store holds less than the settings file: no OpenFiles section and no Font key. Its
    // toolbar sections carry a "Toolbars\" prefix that the settings file doesn't use.
    const TIniFile user(s.User);
    QCOMPARE(user.ReadSections(), QStringList({"Compare", "View", "Toolbars\\tbFile",
                                               "Toolbars\\tbBrowse", "Toolbars\\tbCompare"}));
    QCOMPARE(user.ReadSection("Compare"), QStringList({"DirectoryLeft", "DirectoryRight"}));
    QCOMPARE(user.ReadSection("View"),
             QStringList({"MainWindow", "CharSet", "HeightExpl", "VisibleExpl", "VisibleStatusBar",
                          "SortLeft", "SortRight", "Language"}));
    const TIniFile file(s.Ini);
    // The two fallbacks differ, "u" and "f", so a key missing from the settings file can't pass as
    // equal.
    for (const char* section : {"Compare", "View"}) {
        for (const QString& key : user.ReadSection(section))
            QCOMPARE(user.ReadString(section, key, "u"), file.ReadString(section, key, "f"));
    }
    QCOMPARE(ReadSettings(s.Ini, s.User, s.Defaults), state);
}

// Each field set here differs from its default, so a value lost in saving or reading would come
// back as the default and fail the comparison.
void TestSettings::savedStateReadsBack() {
    TStores s;
    TPersistedState state = s.Defaults;
    state.DirectoryLeft = "/home/u/left dir/";
    state.DirectoryRight = QString::fromUtf8("/home/u/Файлы/").toUtf8();
    state.SortLeft = 7;
    state.SortRight = 0;
    state.MainWindow = {-10, 20, 1024, 700};
    state.HeightExpl = 222;
    state.VisibleExpl = false;
    state.CharSet = 1;
    state.Font.Name = "Liberation Mono";
    state.Font.Size = 12;
    state.Font.Styles = TFontStyle::Bold;
    state.Language = "Deutsch";
    state.VisibleStatusBar = false;
    state.OpenFiles = {"/a/one.txt", "/b/t w o.c"};
    state.Toolbar(TToolbarId::Compare) = {false, "+", "dBottom", 1, 9, 300, 200, 120};
    QVERIFY(QDir().mkpath(s.ProgramDir));
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    QCOMPARE(ReadSettings(s.Ini, s.User, s.Defaults), state);
    // Saving the same state again changes neither file.
    const QByteArray ini = ReadAll(s.Ini);
    const QByteArray user = ReadAll(s.User);
    // Guards against lines being appended or reordered with each save, which would make the files
    // grow or change on their own.
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    QCOMPARE(ReadAll(s.Ini), ini);
    QCOMPARE(ReadAll(s.User), user);
}

// The merge goes key by key, not file by file: SortLeft is 7 in the settings file and 2 in the
// user store, giving 2, while SortRight is only in the settings file and stays 3. The lower-case
// names show that sections and keys match in any case.
void TestSettings::userStoreWins() {
    TStores s;
    const TPersistedState state = s.Read("[Compare]\nDirectoryLeft=/f/\nDirectoryRight=/f2/\n"
                                         "[View]\nSortLeft=7\nSortRight=3\nHeightExpl=300\n"
                                         "VisibleExpl=0\nCharSet=1\nVisibleStatusBar=0\n",
                                         "[compare]\ndirectoryleft=/u/\n"
                                         "[view]\nsortleft=2\nVisibleExpl=1\n");
    QCOMPARE(state.DirectoryLeft, QString("/u/"));
    QCOMPARE(state.DirectoryRight, QString("/f2/")); // missing there: the file's value stays
    QCOMPARE(state.SortLeft, 2);
    QCOMPARE(state.SortRight, 3);
    QCOMPARE(state.HeightExpl, 300);
    QCOMPARE(state.VisibleExpl, true);
    QCOMPARE(state.CharSet, quint8(1));
    QCOMPARE(state.VisibleStatusBar, false);

    // With no user store, a 0 in the settings file does take effect, so the 1 above had something
    // to override.
    TStores hidden;
    QCOMPARE(hidden.Read("[View]\nVisibleExpl=0\n", {}).VisibleExpl, false);
}

void TestSettings::languageFromTheSettingsFileAlone() {
    // The user store's default is "English", not the settings file's value.
    TStores a;
    // The three cases are no user store, a user store without the key, and one with it. Only the
    // last moves the language away from English.
    QCOMPARE(a.Read("[View]\nLanguage=Deutsch\n", {}).Language, QString("English"));
    TStores b;
    QCOMPARE(b.Read("[View]\nLanguage=Deutsch\n", "[View]\nCharSet=0\n").Language,
             QString("English"));
    TStores c;
    QCOMPARE(c.Read("[View]\nLanguage=Deutsch\n", "[View]\nLanguage=Russian\n").Language,
             QString("Russian"));
}

// The user store offers its own font and file list here, and neither may show up in the result.
void TestSettings::valuesKeptOnlyInTheSettingsFile() {
    TStores s;
    const TPersistedState state =
        s.Read("[View]\nFont=Arial;12;bi\n[OpenFiles]\nCount=3\nItem0=a.txt\nItem2=c.txt\n",
               "[View]\nFont=Times,30,,0,clRed,204\n[OpenFiles]\nCount=1\nItem0=user.txt\n");
    // Built from the default font, because the three parts in "Arial;12;bi" replace only name,
    // size and styles. Semicolons are accepted as separators as well as commas.
    TFontSpec font = s.Defaults.Font;
    font.Name = "Arial";
    font.Size = 12;
    font.Styles = TFontStyle::Bold | TFontStyle::Italic;
    QVERIFY(state.Font == font);
    // Count=3 makes the reader look at Item0 to Item2; the missing Item1 is skipped and leaves no
    // empty entry.
    QCOMPARE(state.OpenFiles, QByteArrayList({"a.txt", "c.txt"}));

    TStores bad;
    // Reading stops at the first part that makes no sense. Name and size before the bad colour are
    // kept, while the colour and the 204 after it stay at their defaults, clWindowText and 1.
    const TFontSpec stopped = bad.Read("[View]\nFont=Arial,12,,0,notacolour,204\n", {}).Font;
    QCOMPARE(FormatFontString(stopped), QString("Arial,12,,0,clWindowText,1"));
}

void TestSettings::mainWindowReadFromTheSettingsFileOnly() {
    TStores s;
    // A save writes MainWindow to the user store too, but reading ignores it there.
    QCOMPARE(s.Read({}, "[View]\nMainWindow=1,2,3,4\n").MainWindow, s.Defaults.MainWindow);
    TStores moved;
    // Missing trailing numbers come from the defaults: "100,50" moves the window and keeps 600 by
    // 440.
    QCOMPARE(moved.Read("[View]\nMainWindow=100,50\n", {}).MainWindow,
             (TWindowBounds{100, 50, 600, 440}));
    TStores bad;
    // A bad first number discards the whole value, even though the three after it are valid.
    QCOMPARE(bad.Read("[View]\nMainWindow=abc,5,600,400\n", {}).MainWindow, s.Defaults.MainWindow);
}

void TestSettings::numbersAndBadValues() {
    TStores a;
    // An unreadable number counts as missing, so SortLeft stays 4. CharSet is kept in one byte, so
    // 257 becomes 257 - 256 = 1. The $ prefix marks hexadecimal, so $FF is 255.
    TPersistedState state = a.Read("[View]\nSortLeft=x\nCharSet=257\nHeightExpl=$FF\n", {});
    QCOMPARE(state.SortLeft, 4);
    QCOMPARE(state.CharSet, quint8(1));
    QCOMPARE(state.HeightExpl, 255);
    TStores b;
    state = b.Read("[View]\nSortLeft=x\nCharSet=2\n", "[View]\nSortLeft=6\nCharSet=0x102\n");
    QCOMPARE(state.SortLeft, 6);
    QCOMPARE(state.CharSet, quint8(2));
    TStores c;
    // Junk in the user store falls back to the settings file's 2, not to the default 0.
    QCOMPARE(c.Read("[View]\nCharSet=2\n", "[View]\nCharSet=junk\n").CharSet, quint8(2));
}

// An empty folder counts as missing in either store: the left one falls through to the default,
// the right one to the settings file's /r/.
void TestSettings::emptyFolderIsIgnored() {
    TStores s;
    const TPersistedState state =
        s.Read("[Compare]\nDirectoryLeft=\nDirectoryRight=/r/\n", "[Compare]\nDirectoryRight=\n");
    QCOMPARE(state.DirectoryLeft, s.ProgramDir);
    QCOMPARE(state.DirectoryRight, QString("/r/"));
}

void TestSettings::fileNamesKeepTheirBytes() {
    TStores s;
    TPersistedState state = s.Defaults;
    state.DirectoryLeft = "/x/caf\xe9/";
    state.DirectoryRight = "/x/\x80/";
    // The bytes e9 and 80 alone are not valid UTF-8, and ef bf bd is the encoding of U+FFFD, the
    // character decoders put in place of bad bytes. A round trip through decoded text would turn
    // the first two names into the same one.
    state.OpenFiles = {"/x/caf\xe9.txt", "/x/caf\xef\xbf\xbd.txt", "/x/\x80z.txt"};
    QVERIFY(QDir().mkpath(s.ProgramDir));
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    QCOMPARE(ReadSettings(s.Ini, s.User, s.Defaults), state);
    const QByteArray ini = ReadAll(s.Ini);
    QVERIFY(ini.contains("DirectoryLeft=/x/caf\xe9/\n"));
    QVERIFY(
        ini.contains("Item0=/x/caf\xe9.txt\nItem1=/x/caf\xef\xbf\xbd.txt\nItem2=/x/\x80z.txt\n"));
    QVERIFY(ReadAll(s.User).contains("DirectoryRight=/x/\x80/\n"));

    // A name no line can hold is not stored at all, rather than stored as
    // another name: the folder falls back to the default, the list skips it.
    state.DirectoryLeft = "/x/two\nlines/";
    state.OpenFiles = {"/x/a\nb.txt", "/x/c.txt"};
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    const TPersistedState back = ReadSettings(s.Ini, s.User, s.Defaults);
    // The earlier save had stored another left folder, so getting the default back also shows that
    // the old line was removed and not left standing.
    QCOMPARE(back.DirectoryLeft, s.Defaults.DirectoryLeft);
    QCOMPARE(back.OpenFiles, QByteArrayList{"/x/c.txt"});
}

void TestSettings::toolbarLayoutFromBothStores() {
    TStores s;
    const TPersistedState state =
        s.Read("[tbFile]\nRev=3\nDockPos=100\nDockRow=0\n[tbBrowse]\nRev=2\nDockedTo=dBottom\n"
               "[tbCompare]\nRev=5\nVisible=0\n",
               "[Toolbars\\tbFile]\nRev=3\nDockRow=1\n[Toolbars\\tbBrowse]\nRev=9\nDockedTo=+\n");
    // The File bar merges key by key: DockPos from the settings file, DockRow from the user store.
    // Rev decides whether a section counts at all: those with 2 and 3 are used here, those with 5
    // and 9 are ignored whole, so Browse keeps dBottom and Compare its defaults.
    QCOMPARE(state.Toolbar(TToolbarId::File).DockPos, 100);
    QCOMPARE(state.Toolbar(TToolbarId::File).DockRow, 1);
    QCOMPARE(state.Toolbar(TToolbarId::Browse).DockedTo, QString("dBottom"));
    QVERIFY(state.Toolbar(TToolbarId::Compare) == s.Defaults.Toolbar(TToolbarId::Compare));
}

// The Compare Folders options: off without a word of them, the user store
// winning, and written only once they were on.
void TestSettings::folderOptionsFromBothStores() {
    TStores s;
    TPersistedState state = s.Read("[FolderCompare]\nCompareContents=1\nIncludeSubfolders=1\n",
                                   "[FolderCompare]\nCompareContents=0\n");
    QVERIFY(!state.CompareContents);
    QVERIFY(state.IncludeSubfolders);
    QVERIFY(!s.Defaults.CompareContents && !s.Defaults.IncludeSubfolders);

    TStores fresh;
    QVERIFY(SaveSettings(fresh.Defaults, fresh.Ini, fresh.User));
    QVERIFY(!TIniFile(fresh.Ini).SectionExists("FolderCompare"));
    QVERIFY(!TIniFile(fresh.User).SectionExists("FolderCompare"));
    state = fresh.Defaults;
    state.CompareContents = true;
    // Turning one option on brings the section into both stores. Turning it off again must write 0
    // rather than drop the section, and the untouched second option is written along with it.
    QVERIFY(SaveSettings(state, fresh.Ini, fresh.User));
    state.CompareContents = false;
    QVERIFY(SaveSettings(state, fresh.Ini, fresh.User));
    for (const QString& store : {fresh.Ini, fresh.User}) {
        const TIniFile ini(store);
        QCOMPARE(ini.ReadSection("FolderCompare"),
                 QStringList({"CompareContents", "IncludeSubfolders"}));
        QCOMPARE(ini.ReadString("FolderCompare", "CompareContents", ""), QString("0"));
    }
    QVERIFY(ReadSettings(fresh.Ini, fresh.User, fresh.Defaults) == state);
}

// The section appears once a value differs from the first start's, and stays.
void TestSettings::changeViewOnlyOnceChanged() {
    TStores fresh;
    QVERIFY(SaveSettings(fresh.Defaults, fresh.Ini, fresh.User));
    QVERIFY(!TIniFile(fresh.Ini).SectionExists("Changes"));
    TPersistedState state = fresh.Defaults;
    state.Changes.ShowChanges = false;
    QVERIFY(SaveSettings(state, fresh.Ini, fresh.User));
    // The state now equals the defaults again, yet the 1 has to be written; otherwise the 0 from
    // the previous save would be read back.
    state.Changes.ShowChanges = true;
    QVERIFY(SaveSettings(state, fresh.Ini, fresh.User));
    const TIniFile ini(fresh.Ini);
    QCOMPARE(ini.ReadString("Changes", "ShowChanges", ""), QString("1"));
    QCOMPARE(ini.ReadString("Changes", "IgnoreCase", ""), QString("0"));
    QVERIFY(ReadSettings(fresh.Ini, fresh.User, fresh.Defaults) == state);
}

void TestSettings::rewriteKeepsForeignContent() {
    TStores s;
    // The bytes ff fe are not valid UTF-8 and the lines end in CR LF; both must survive a rewrite.
    WriteAll(s.Ini, "; hand-written\r\n[Custom]\r\nkeep=\xff\xfe\r\n\r\n[OpenFiles]\r\nCount=5\r\n"
                    "Item4=old\r\n\r\n[View]\r\nLanguage=English\r\nExtra=1\r\n");
    TPersistedState state = s.Defaults;
    state.OpenFiles = {"/n.txt"};
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    const QByteArray text = ReadAll(s.Ini);
    // Known keys are changed where they stand and new ones added at the end of their section,
    // after the foreign Extra. In OpenFiles the stale Item4 goes, as the list now has one entry.
    QVERIFY(text.startsWith("; hand-written\r\n[Custom]\r\nkeep=\xff\xfe\r\n\r\n"
                            "[OpenFiles]\r\nCount=1\r\nItem0=/n.txt\r\n\r\n[View]\r\n"
                            "Language=English\r\nExtra=1\r\nMainWindow=0,0,600,440\r\n"));
    QVERIFY(!text.contains("old"));
    // In text with CR LF throughout, a blank line reads \r\n\r\n, so \n\n would betray a bare LF
    // and \r\r a doubled CR.
    QVERIFY(!text.contains("\r\r") && !text.contains("\n\n"));
}

void TestSettings::unwritableSettingsFileIsReported() {
    TStores s;
    // A plain file where the program folder should be: nothing can be written
    // there, not even by root.
    WriteAll(s.Dir.path() + "/prog", "not a folder");
    const TPersistedState state = s.Read({}, {});
    QVERIFY(state == s.Defaults);
    QVERIFY(!EnsureSettingsFile(s.Ini));
    QString failed;
    QVERIFY(!SaveSettings(state, s.Ini, s.User, &failed));
    QCOMPARE(failed, s.Ini);
    // The user store still keeps the state for the next start.
    QCOMPARE(TIniFile(s.User).ReadString("View", "Language", {}), QString("English"));
}

// The mirror case: a plain file blocks the user store's folder. The settings file must still be
// written, so a failure in one store doesn't cancel the other.
void TestSettings::unwritableUserStoreIsReported() {
    TStores s;
    WriteAll(s.Dir.path() + "/config/Ulvenmark", "not a folder");
    QVERIFY(QDir().mkpath(s.ProgramDir));
    QString failed;
    QVERIFY(!SaveSettings(s.Defaults, s.Ini, s.User, &failed));
    QCOMPARE(failed, s.User);
    QVERIFY(TIniFile(s.Ini).SectionExists("View"));
}

// A file that already exists is left as it is; only a missing one is created empty.
void TestSettings::ensureSettingsFile() {
    TStores s;
    QVERIFY(QDir().mkpath(s.ProgramDir));
    WriteAll(s.Ini, "[View]\nCharSet=1\n");
    QVERIFY(EnsureSettingsFile(s.Ini));
    QCOMPARE(ReadAll(s.Ini), QByteArray("[View]\nCharSet=1\n"));
}

void TestSettings::failedSaveKeepsTheUsersLines() {
    TStores s;
    const QByteArray own = "; my notes\n[View]\nLanguage=English\n";
    WriteAll(s.Ini, own);
    QString failed;
    bool saved = true;
    {
        // The limit is the length of the text already there, 35 bytes, so the longer text with the
        // defaults can't be written in full. The block ends the limit before the checks run.
        const TFileSizeLimit fault{rlim_t(own.size())};
        saved = SaveSettings(s.Defaults, s.Ini, s.User, &failed);
    }
    QVERIFY(!saved);
    QCOMPARE(failed, s.Ini);
    // The old text has to be whole after the failure, so a save can't empty the file before the
    // new content is known to fit.
    QCOMPARE(ReadAll(s.Ini), own);
}

void TestSettings::utf16SettingsFileStaysUtf16() {
    TStores s;
    QStringEncoder encode(QStringConverter::Utf16LE);
    const QString own = "; Notizen\r[View]\rCharSet=1\rSortLeft=7\r";
    // The encoder adds no byte order mark by default, so it is put in front by hand. The lines end
    // in a bare CR, a third style the save has to keep.
    WriteAll(s.Ini, "\xff\xfe" + encode(own));
    TPersistedState state = ReadSettings(s.Ini, s.User, s.Defaults);
    QCOMPARE(state.CharSet, quint8(1));
    QCOMPARE(state.SortLeft, 7);
    state.OpenFiles = {"/tmp/größe.txt"};
    QVERIFY(SaveSettings(state, s.Ini, s.User));
    const QByteArray bytes = ReadAll(s.Ini);
    QVERIFY(bytes.startsWith("\xff\xfe"));
    QStringDecoder decode(QStringConverter::Utf16LE);
    const QString text = decode(bytes.mid(2));
    QVERIFY(!decode.hasError());
    // Encoding the decoded text again must give the same bytes, which a stretch of UTF-8 or a
    // second byte order mark style would risk breaking.
    QCOMPARE(encode(text), bytes.mid(2)); // nothing but UTF-16 in the file
    // CharSet and SortLeft are saved with the values they already had, so the user's text stays
    // untouched at the start and everything new follows it.
    QVERIFY(text.startsWith(own));
    QVERIFY(text.contains("\r[Compare]\rDirectoryLeft="));
    QVERIFY(text.contains("\rItem0=/tmp/größe.txt\r"));
    QVERIFY(ReadSettings(s.Ini, s.User, s.Defaults) == state);
}

void TestSettings::oddSettingsFileIsNotOverwritten_data() {
    // The value is either a keyword for a fixture the test builds, or the path of a device that
    // the settings file will link to.
    QTest::addColumn<QString>("fixture");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to an endless device") << "/dev/zero";
    QTest::newRow("link to a random device") << "/dev/urandom";
    QTest::newRow("larger than a settings file") << "large";
}

void TestSettings::oddSettingsFileIsNotOverwritten() {
    QFETCH(QString, fixture);
    TStores s;
    QVERIFY(QDir().mkpath(s.ProgramDir));
    // Starts with a valid CharSet=1, so a reader that took just the beginning of the file would
    // return 1 instead of the default 0 and be caught.
    const QByteArray large = "[View]\nCharSet=1\n" + QByteArray(5 * 1024 * 1024, ';');
    if (fixture == "fifo") {
        // Opening a FIFO for reading normally blocks until a writer appears, so a careless read
        // would hang the test rather than fail it.
        QCOMPARE(mkfifo(QFile::encodeName(s.Ini).constData(), 0600), 0);
    } else if (fixture == "large") {
        WriteAll(s.Ini, large);
    } else {
        if (!QFile::exists(fixture))
            QSKIP("no such device here");
        QVERIFY(QFile::link(fixture, s.Ini));
    }
    const TPersistedState state = ReadSettings(s.Ini, s.User, s.Defaults);
    QVERIFY(state == s.Defaults);
    // True although the file is unusable: something exists at that path, so nothing has to be
    // created.
    QVERIFY(EnsureSettingsFile(s.Ini));
    QString failed;
    QVERIFY(!SaveSettings(state, s.Ini, s.User, &failed));
    QCOMPARE(failed, s.Ini);
    // Checks that the object itself is still there. Saving by renaming a new file over the path
    // would replace the link or FIFO with a regular file.
    if (fixture == "large")
        QCOMPARE(ReadAll(s.Ini), large);
    else if (fixture == "fifo")
        QVERIFY(!QFileInfo(s.Ini).isFile() && QFileInfo(s.Ini).exists());
    else
        QCOMPARE(QFileInfo(s.Ini).symLinkTarget(), fixture);
    QVERIFY(TIniFile(s.User).SectionExists("View"));
}

void TestSettings::userStorePathFollowsXdg() {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/x/conf");
    QCOMPARE(UserStorePath(), QString("/x/conf/Ulvenmark/Teskar.ini"));
    // A relative path in the variable is ignored, giving the same result as when it is unset.
    qputenv("XDG_CONFIG_HOME", "relative/conf");
    QCOMPARE(UserStorePath(), QDir::homePath() + "/.config/Ulvenmark/Teskar.ini");
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(UserStorePath(), QDir::homePath() + "/.config/Ulvenmark/Teskar.ini");
    qputenv("XDG_CONFIG_HOME", saved);
}

void TestSettings::settingsFileFollowsProgramFolder() {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/x/conf");
    // The second argument says whether the program folder can be written. If not, the settings
    // file moves to the user's configuration folder.
    QCOMPARE(SettingsFileFor("/opt/q/", true), QString("/opt/q/teskar.ini"));
    // Beside the per-user store, in the spelling of the file beside the program.
    QCOMPARE(SettingsFileFor("/opt/q/", false), QString("/x/conf/Ulvenmark/teskar.ini"));
    TStores s;
    QVERIFY(QDir().mkpath(s.ProgramDir));
    // Without the second argument the function finds out for itself; a folder that doesn't exist
    // counts as not writable.
    QCOMPARE(SettingsFileFor(s.ProgramDir), s.Ini); // a folder of our own is writable
    QCOMPARE(SettingsFileFor(s.Dir.path() + "/missing/"), QString("/x/conf/Ulvenmark/teskar.ini"));
    qputenv("XDG_CONFIG_HOME", saved);
}

void TestSettings::seedSettingsFile() {
    TStores s;
    // Differs from the user store's path only in the case of the first letter, so the two are
    // separate files on a case-sensitive file system.
    const QString target = s.Dir.path() + "/config/Ulvenmark/teskar.ini";
    // Nothing beside the program: nothing to copy, and that is fine.
    QVERIFY(SeedSettingsFile(target, s.Ini));
    QVERIFY(!QFile::exists(target));
    WriteAll(s.Ini, "[FileTypes]\nPascal=pas\n");
    // The target's folder doesn't exist yet, so seeding has to create it as well as copy the file.
    QVERIFY(SeedSettingsFile(target, s.Ini));
    QCOMPARE(ReadAll(target), QByteArray("[FileTypes]\nPascal=pas\n"));
    // Once there, the user's file is never replaced.
    WriteAll(s.Ini, "[View]\nCharSet=1\n");
    QVERIFY(SeedSettingsFile(target, s.Ini));
    QCOMPARE(ReadAll(target), QByteArray("[FileTypes]\nPascal=pas\n"));
    // When the program folder is writable, source and target are the same file, and seeding has to
    // succeed there too.
    QVERIFY(SeedSettingsFile(s.Ini, s.Ini));
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
