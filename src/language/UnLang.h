#pragma once

#include "IniFile.h"
#include "Messages.h"

#include <QString>
#include <vector>

class QWidget;

namespace Language {
inline constexpr char kHeaderSection[] = "Teskar Language File";
inline constexpr char kNameKey[] = "Language";
inline constexpr char kFolderName[] = "language/";
// The language of Qt's own texts, as Qt's translation files name it.
inline constexpr char kQtSection[] = "Qt";
inline constexpr char kQtTranslationKey[] = "Translation";
} // namespace Language

// An opened language file. Every read takes the current text as its default,
// so a key the file lacks keeps whatever the interface shows now; a missing
// or unreadable file gives the defaults throughout.
class TLanguageFile {
public:
    TLanguageFile() = default;
    explicit TLanguageFile(const QString& path);

    QString Read(const QString& section, const QString& key, const QString& current) const;
    // The display name from the header; empty when the file has none.
    QString DisplayName() const;
    // The language of Qt's own dialogs and buttons ("de"); empty when the
    // file names none, and then they are English, whatever came before.
    QString QtTranslation() const;

private:
    TIniFile FIni;
};

struct TLanguageEntry {
    QString FileName; // without the folder
    QString Name;     // display name from the header
};

// The language files of a folder that carry a display name, by file name.
// Folders are skipped; a missing folder gives none.
std::vector<TLanguageEntry> ListLanguageFiles(const QString& folder);

// Sections "Messages" and "Other" into the message table.
void TranslateMessages(const TLanguageFile& file, TMessages& messages);

// Section "DialogSearch" into the find dialog's caption and its controls,
// found by their names; a control the dialog lacks is passed over.
void TranslateSearchForm(const TLanguageFile& file, QWidget* dialog);
