#pragma once

#include <array>

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include "FontString.h"
#include "ToolbarLayout.h"
#include "ValueForms.h"

// The three toolbars whose layout is kept, in the order they are written.
enum class TToolbarId { File, Browse, Compare };
constexpr int kToolbarCount = 3;
inline constexpr std::array<TToolbarId, kToolbarCount> kToolbarIds{
    TToolbarId::File, TToolbarId::Browse, TToolbarId::Compare};
// "tbFile", "tbBrowse", "tbCompare".
QString ToolbarName(TToolbarId id);

// Every value kept between runs. The window fills it from its widgets before
// saving and applies it after reading.
// The interface language of a first start, whose texts are built in.
inline constexpr char kDefaultLanguage[] = "English";

struct TPersistedState {
    // Folders of the left and right file panels, with a trailing "/", as the
    // bytes the system names them with (stored unchanged, so any name comes
    // back).
    QByteArray DirectoryLeft;
    QByteArray DirectoryRight;
    // Sort modes of the panels as TSortFile ordinals (4 = by extension).
    int SortLeft = 4;
    int SortRight = 4;
    // Main window left, top, client width and client height.
    TWindowBounds MainWindow;
    // Client height and visibility of the browse area.
    int HeightExpl = 150;
    bool VisibleExpl = true;
    // Coding switch: 0 shows the bytes as they are, anything else converts
    // from the OEM code page. Only the low 8 bits are kept.
    quint8 CharSet = 0;
    // Font of the left pane (the right pane takes its name and size).
    TFontSpec Font;
    // Name of the interface language.
    QString Language = QString::fromLatin1(kDefaultLanguage);
    bool VisibleStatusBar = true;
    // Recently opened files, newest first, as their bytes.
    QByteArrayList OpenFiles;
    // Compare Folders options: compare the bytes of files whose times
    // differ; compare what subfolders hold.
    bool CompareContents = false;
    bool IncludeSubfolders = false;
    // How a comparison is shown beyond its marks; kept in the settings file
    // only, in a section of their own.
    struct TChangeView {
        bool ShowChanges = true;
        bool LineNumbers = false;
        bool GoToFirstDifference = false;
        bool IgnoreCase = false;
        bool IgnoreWhiteSpace = false;
        friend bool operator==(const TChangeView&, const TChangeView&) = default;
    };
    TChangeView Changes;
    // Layout of tbFile, tbBrowse and tbCompare, indexed by TToolbarId.
    std::array<TToolbarLayout, kToolbarCount> Toolbars = DefaultToolbarLayouts();

    static std::array<TToolbarLayout, kToolbarCount> DefaultToolbarLayouts();
    TToolbarLayout& Toolbar(TToolbarId id) { return Toolbars[std::size_t(id)]; }
    const TToolbarLayout& Toolbar(TToolbarId id) const { return Toolbars[std::size_t(id)]; }
    friend bool operator==(const TPersistedState&, const TPersistedState&) = default;
};

// The state of a first start: both panels on the program folder.
TPersistedState DefaultPersistedState(const QString& programDir);

// The settings file beside the program: programDir + "teskar.ini".
QString SettingsFileBeside(const QString& programDir);
// The per-user store: $XDG_CONFIG_HOME/Ulvenmark/Teskar.ini, with
// ~/.config when XDG_CONFIG_HOME is unset or not absolute.
QString UserStorePath();
// The settings file of a program folder: "teskar.ini" beside the program
// while the folder is writable (a build tree, a portable copy); otherwise, as
// for an install under /usr, "teskar.ini" in the user's folder of the
// per-user store. The second form decides writability for the current user.
QString SettingsFileFor(const QString& programDir, bool programDirWritable);
QString SettingsFileFor(const QString& programDir);
// Before the first write to a settings file in the user's folder: copies the
// one beside the program there, if there is one, so what it held is kept.
// True when there was nothing to do or the copy was made.
bool SeedSettingsFile(const QString& iniPath, const QString& fromPath);
// Creates an empty settings file when there is none; false when that failed
// (the start goes on, the failure shows when saving).
bool EnsureSettingsFile(const QString& iniPath);

// Reads the settings file, then the user store, which wins: each value read
// from the user store defaults to the value the settings file gave. The font
// and the recent files come from the settings file only, the window bounds
// too; the language in the user store defaults to "English", not to the
// settings file's value. An empty folder value is ignored.
TPersistedState ReadSettings(const QString& iniPath, const QString& userPath,
                             TPersistedState defaults);

// Writes the settings file, then the user store (without font and recent
// files). Returns false when either could not be written, with the path of
// the first one that failed in failedPath; the user store is written even
// when the settings file failed, so the next start still finds the state.
bool SaveSettings(const TPersistedState& state, const QString& iniPath, const QString& userPath,
                  QString* failedPath = nullptr);
