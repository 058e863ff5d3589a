/*
 * Loads and saves the program's state in two ini stores, a settings file and a per-user store, and
 * works out where they lie. ReadSettings starts from the state it is given and lays first the
 * settings file and then the user store over it, so for values read from both the user store has
 * the last word. SaveSettings writes the shared values to both, while the font, open files and
 * change view go to the settings file alone. A store that failed to load is not saved.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "FileIo.h"
#include "IniFile.h"
#include "ListFormat.h"

namespace {

const QString kSettingsFileName = QStringLiteral("teskar.ini");
const QString kCompare = QStringLiteral("Compare");
const QString kView = QStringLiteral("View");
const QString kOpenFiles = QStringLiteral("OpenFiles");
const QString kDirectoryLeft = QStringLiteral("DirectoryLeft");
const QString kDirectoryRight = QStringLiteral("DirectoryRight");
const QString kMainWindow = QStringLiteral("MainWindow");
const QString kCharSet = QStringLiteral("CharSet");
const QString kFont = QStringLiteral("Font");
const QString kHeightExpl = QStringLiteral("HeightExpl");
const QString kVisibleExpl = QStringLiteral("VisibleExpl");
const QString kVisibleStatusBar = QStringLiteral("VisibleStatusBar");
const QString kSortLeft = QStringLiteral("SortLeft");
const QString kSortRight = QStringLiteral("SortRight");
const QString kLanguage = QStringLiteral("Language");
const QString kUserToolbarPrefix = QStringLiteral("Toolbars\\");
const QString kFolderCompare = QStringLiteral("FolderCompare");
const QString kCompareContents = QStringLiteral("CompareContents");
const QString kIncludeSubfolders = QStringLiteral("IncludeSubfolders");
const QString kChanges = QStringLiteral("Changes");
const QString kShowChanges = QStringLiteral("ShowChanges");
const QString kLineNumbers = QStringLiteral("LineNumbers");
const QString kGoToFirstDifference = QStringLiteral("GoToFirstDifference");
const QString kIgnoreCase = QStringLiteral("IgnoreCase");
const QString kIgnoreWhiteSpace = QStringLiteral("IgnoreWhiteSpace");

constexpr std::array<TToolbarId, kToolbarCount> kToolbars = {TToolbarId::File, TToolbarId::Browse,
                                                             TToolbarId::Compare};

// A folder value that is empty would send the panel nowhere; keep the old one.
void ReadFolder(const TIniFile& ini, const QString& key, QByteArray& folder) {
    // A missing key falls back to the current folder, so the assignment below changes nothing; the
    // test is for a key that is present but empty.
    const QByteArray value = ini.ValueBytes(kCompare, key).value_or(folder);
    if (!value.isEmpty())
        folder = value;
}

// A folder no line can hold is written empty, which the next start ignores.
void WriteFolder(TIniFile& ini, const QString& key, const QByteArray& folder) {
    if (!ini.WriteBytes(kCompare, key, folder))
        ini.WriteBytes(kCompare, key, QByteArray());
}

quint8 ReadCharSet(const TIniFile& ini, quint8 current) {
    // Only the low byte is kept: 204 stays 204, 256 becomes 0 and -1 becomes 255.
    return quint8(ini.ReadInteger(kView, kCharSet, current) & 0xFF);
}

void ReadToolbars(const TIniFile& ini, const QString& prefix, TPersistedState& s) {
    // The prefix tells the stores apart: the File toolbar goes by "tbFile" in the settings file
    // and by "Toolbars\tbFile" in the user store.
    for (TToolbarId id : kToolbars)
        ReadToolbarLayout(ini, prefix + ToolbarName(id), s.Toolbar(id));
}

void WriteToolbars(TIniFile& ini, const QString& prefix, const TPersistedState& s) {
    for (TToolbarId id : kToolbars)
        WriteToolbarLayout(ini, prefix + ToolbarName(id), s.Toolbar(id));
}

// The values both stores hold, in the order a new settings file lists them;
// the font goes between CharSet and HeightExpl in the settings file only.
void WriteCommon(TIniFile& ini, const TPersistedState& s, bool withFont) {
    WriteFolder(ini, kDirectoryLeft, s.DirectoryLeft);
    WriteFolder(ini, kDirectoryRight, s.DirectoryRight);
    ini.WriteString(kView, kMainWindow, FormatMainWindow(s.MainWindow));
    ini.WriteInteger(kView, kCharSet, s.CharSet);
    if (withFont)
        ini.WriteString(kView, kFont, FormatFontString(s.Font));
    ini.WriteInteger(kView, kHeightExpl, s.HeightExpl);
    ini.WriteBool(kView, kVisibleExpl, s.VisibleExpl);
    ini.WriteBool(kView, kVisibleStatusBar, s.VisibleStatusBar);
    ini.WriteInteger(kView, kSortLeft, s.SortLeft);
    ini.WriteInteger(kView, kSortRight, s.SortRight);
    ini.WriteString(kView, kLanguage, s.Language);
}

void ReadFolderOptions(const TIniFile& ini, TPersistedState& s) {
    s.CompareContents = ini.ReadBool(kFolderCompare, kCompareContents, s.CompareContents);
    s.IncludeSubfolders = ini.ReadBool(kFolderCompare, kIncludeSubfolders, s.IncludeSubfolders);
}

// A store in which the options were never on keeps the layout it has
// always had.
void WriteFolderOptions(TIniFile& ini, const TPersistedState& s) {
    // The section test matters when both options go off again: without it the earlier true values
    // would stay in the store and come back at the next read.
    if (!s.CompareContents && !s.IncludeSubfolders && !ini.SectionExists(kFolderCompare))
        return;
    ini.WriteBool(kFolderCompare, kCompareContents, s.CompareContents);
    ini.WriteBool(kFolderCompare, kIncludeSubfolders, s.IncludeSubfolders);
}

void ReadChangeView(const TIniFile& ini, TPersistedState::TChangeView& v) {
    v.ShowChanges = ini.ReadBool(kChanges, kShowChanges, v.ShowChanges);
    v.LineNumbers = ini.ReadBool(kChanges, kLineNumbers, v.LineNumbers);
    v.GoToFirstDifference = ini.ReadBool(kChanges, kGoToFirstDifference, v.GoToFirstDifference);
    v.IgnoreCase = ini.ReadBool(kChanges, kIgnoreCase, v.IgnoreCase);
    v.IgnoreWhiteSpace = ini.ReadBool(kChanges, kIgnoreWhiteSpace, v.IgnoreWhiteSpace);
}

// Like the folder options: a store that only ever had the first-start
// values keeps the layout it has always had.
void WriteChangeView(TIniFile& ini, const TPersistedState::TChangeView& v) {
    // Once the section exists even first-start values are written, since a skipped write would
    // leave older choices in force.
    if (v == TPersistedState::TChangeView{} && !ini.SectionExists(kChanges))
        return;
    ini.WriteBool(kChanges, kShowChanges, v.ShowChanges);
    ini.WriteBool(kChanges, kLineNumbers, v.LineNumbers);
    ini.WriteBool(kChanges, kGoToFirstDifference, v.GoToFirstDifference);
    ini.WriteBool(kChanges, kIgnoreCase, v.IgnoreCase);
    ini.WriteBool(kChanges, kIgnoreWhiteSpace, v.IgnoreWhiteSpace);
}

// A store that exists but could not be read is not overwritten: its other
// content would be lost.
bool SaveStore(TIniFile& ini, bool loaded) {
    return loaded && ini.Save();
}

} // namespace

QString ToolbarName(TToolbarId id) {
    switch (id) {
    case TToolbarId::File:
        return QStringLiteral("tbFile");
    case TToolbarId::Browse:
        return QStringLiteral("tbBrowse");
    case TToolbarId::Compare:
        return QStringLiteral("tbCompare");
    }
    return {};
}

std::array<TToolbarLayout, kToolbarCount> TPersistedState::DefaultToolbarLayouts() {
    // All three in one row of the top dock, as the window is designed.
    std::array<TToolbarLayout, kToolbarCount> layouts;
    // Layouts are indexed by the enumerator's value, so each TToolbarId must stay below
    // kToolbarCount. By position the row runs File at 0, Compare at 323, Browse at 518, which is
    // not the order of kToolbars.
    layouts[std::size_t(TToolbarId::File)].DockPos = 0;
    layouts[std::size_t(TToolbarId::Compare)].DockPos = 323;
    layouts[std::size_t(TToolbarId::Browse)].DockPos = 518;
    return layouts;
}

TPersistedState DefaultPersistedState(const QString& programDir) {
    TPersistedState s;
    s.DirectoryLeft = QFile::encodeName(programDir);
    s.DirectoryRight = s.DirectoryLeft;
    return s;
}

QString SettingsFileBeside(const QString& programDir) {
    // Joined without a separator, so programDir has to end in "/".
    return programDir + kSettingsFileName;
}

namespace {

QString UserFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string, which is not absolute, so it takes the same
    // fallback as a relative path.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Ulvenmark/");
}

} // namespace

QString UserStorePath() {
    // Differs from kSettingsFileName only in its capital T. Both files can lie in this folder,
    // where a case-sensitive file system keeps them apart.
    return UserFolder() + QStringLiteral("Teskar.ini");
}

QString SettingsFileFor(const QString& programDir, bool programDirWritable) {
    return programDirWritable ? SettingsFileBeside(programDir) : UserFolder() + kSettingsFileName;
}

QString SettingsFileFor(const QString& programDir) {
    // access() also fails for a folder that does not exist, and that too selects the user folder.
    return SettingsFileFor(programDir,
                           access(QFile::encodeName(programDir).constData(), W_OK) == 0);
}

// Copies fromPath to iniPath unless iniPath already exists. True means there was nothing to do or
// the copy worked. It has to run before EnsureSettingsFile, whose empty file would count as
// existing and stop the copy.
bool SeedSettingsFile(const QString& iniPath, const QString& fromPath) {
    if (iniPath == fromPath || QFile::exists(iniPath) || !QFile::exists(fromPath))
        return true;
    const TReadResult read = ReadSmallFile(fromPath);
    // Reading comes first, so a source that cannot be read leaves no new folder behind.
    return read.Status == TReadStatus::Read && QDir().mkpath(QFileInfo(iniPath).absolutePath()) &&
           SaveFileBytes(iniPath, read.Bytes);
}

bool EnsureSettingsFile(const QString& iniPath) {
    if (QFile::exists(iniPath))
        return true;
    return SaveFileBytes(iniPath, {});
}

// s arrives by value as the starting state, so the caller's copy does not change. For example, a
// HeightExpl of 100 in the settings file and 150 in the user store gives 150; with no user value
// it stays 100.
TPersistedState ReadSettings(const QString& iniPath, const QString& userPath, TPersistedState s) {
    const TIniFile file(iniPath);
    ReadFolder(file, kDirectoryLeft, s.DirectoryLeft);
    ReadFolder(file, kDirectoryRight, s.DirectoryRight);
    ApplyMainWindowWords(file.ReadString(kView, kMainWindow, FormatMainWindow(s.MainWindow)),
                         s.MainWindow);
    s.VisibleExpl = file.ReadBool(kView, kVisibleExpl, s.VisibleExpl);
    s.HeightExpl = file.ReadInteger(kView, kHeightExpl, s.HeightExpl);
    s.CharSet = ReadCharSet(file, s.CharSet);
    if (const std::optional<QString> font = file.Value(kView, kFont))
        ApplyFontString(*font, s.Font);
    s.SortLeft = file.ReadInteger(kView, kSortLeft, s.SortLeft);
    s.SortRight = file.ReadInteger(kView, kSortRight, s.SortRight);
    s.Language = file.ReadString(kView, kLanguage, s.Language);
    s.VisibleStatusBar = file.ReadBool(kView, kVisibleStatusBar, s.VisibleStatusBar);
    ReadList(file, kOpenFiles, s.OpenFiles);
    ReadToolbars(file, QString(), s);
    ReadFolderOptions(file, s);
    ReadChangeView(file, s.Changes);

    // The main window, font, open files and change view are not read in this second pass; they
    // come from the settings file alone.
    const TIniFile user(userPath);
    ReadFolder(user, kDirectoryLeft, s.DirectoryLeft);
    ReadFolder(user, kDirectoryRight, s.DirectoryRight);
    s.VisibleExpl = user.ReadBool(kView, kVisibleExpl, s.VisibleExpl);
    s.HeightExpl = user.ReadInteger(kView, kHeightExpl, s.HeightExpl);
    s.CharSet = ReadCharSet(user, s.CharSet);
    s.SortLeft = user.ReadInteger(kView, kSortLeft, s.SortLeft);
    s.SortRight = user.ReadInteger(kView, kSortRight, s.SortRight);
    // The fallback here is kDefaultLanguage, not s.Language, so a language from the settings file
    // does not carry past this line.
    s.Language = user.ReadString(kView, kLanguage, QString::fromLatin1(kDefaultLanguage));
    s.VisibleStatusBar = user.ReadBool(kView, kVisibleStatusBar, s.VisibleStatusBar);
    ReadToolbars(user, kUserToolbarPrefix, s);
    ReadFolderOptions(user, s);
    return s;
}

bool SaveSettings(const TPersistedState& s, const QString& iniPath, const QString& userPath,
                  QString* failedPath) {
    TIniFile file(iniPath);
    // Taken before the writes below, so it reflects the load alone.
    const bool fileLoaded = file.ErrorString().isEmpty();
    WriteCommon(file, s, true);
    WriteList(file, kOpenFiles, s.OpenFiles);
    WriteToolbars(file, QString(), s);
    WriteFolderOptions(file, s);
    WriteChangeView(file, s.Changes);
    // A failure here does not stop the user store from being written.
    const bool fileSaved = SaveStore(file, fileLoaded);

    TIniFile user(userPath);
    const bool userLoaded = user.ErrorString().isEmpty();
    WriteCommon(user, s, false);
    WriteToolbars(user, kUserToolbarPrefix, s);
    // Each store decides by its own section, so one may hold the folder options while the other
    // does not.
    WriteFolderOptions(user, s);
    const bool userSaved = SaveStore(user, userLoaded);

    // The settings file is named when both fail; an empty path means both were saved. Callers may
    // pass null.
    if (failedPath)
        *failedPath = !fileSaved ? iniPath : !userSaved ? userPath : QString();
    return fileSaved && userSaved;
}
