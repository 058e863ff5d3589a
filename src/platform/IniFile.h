#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// An INI file with the Windows profile rules, edited in memory and written
// back with Save():
//  - section and key names match without regard to case;
//  - a value is the text after the first "=", blanks trimmed, one pair of
//    matching quotes (" or ') removed, at most kMaxValueLength characters;
//  - a line "[name]" starts a section (text after "]" is ignored); a line
//    starting with ";" is a comment; any other line without "=" is kept but
//    means nothing; lines before the first section belong to none;
//  - when a section name occurs twice the first one is the section, later
//    ones are kept as inert text (EraseSection removes them all);
//  - writing changes only the lines it must: everything else, including
//    comments, unknown lines and bytes that are not UTF-8, is written back
//    byte for byte. New keys go to the end of their section, new sections to
//    the end of the file.
// Values are UTF-8; a value that is not valid UTF-8 is read in the legacy
// ANSI code page of the locale. A file that starts with a UTF-16 byte-order
// mark (either order) is read as UTF-16 and written back in it, mark
// included, so one file never holds two encodings; UTF-16 that would not
// come back byte for byte (an odd length, a lone surrogate) is unreadable.
class TIniFile {
public:
    static constexpr int kMaxValueLength = 1023;

    TIniFile() = default;
    // Loads the file; a missing file gives an empty one (see ErrorString).
    explicit TIniFile(const QString& path);

    const QString& Path() const { return FPath; }
    // Re-reads the file. A missing file is empty and not an error; false when
    // it exists but cannot be read, or is no regular file of a settings
    // file's size (a FIFO, a device, more than kMaxSmallFileSize bytes).
    bool Load();
    // False, and nothing taken, for broken UTF-16.
    bool SetContent(const QByteArray& bytes);
    QByteArray Content() const;

    // Nothing when the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The value's bytes as they stand in the file, undecoded (file names).
    std::optional<QByteArray> ValueBytes(const QString& section, const QString& key) const;
    // Decimal, or hexadecimal after "0x", "0X" or "$"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer: 0 is false, any other number true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // False (and nothing written) for a name the file could not hold: an
    // empty one, one with a line break or surrounding blanks, a section name
    // with "]", a key name with "=" or starting with "[" or ";". Line breaks in
    // a value become blanks; a value that would not read back as written
    // (surrounding blanks, enclosing quotes) is put in double quotes.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the bytes as they are, for a value that must read back byte for
    // byte (a file name); false for one holding a line break or NUL, which
    // no line can hold, and in a UTF-16 file for bytes that are not UTF-8.
    bool WriteBytes(const QString& section, const QString& key, const QByteArray& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    QStringList ReadSection(const QString& section) const; // key names in file order
    QStringList ReadSections() const;                      // first occurrences only
    void EraseSection(const QString& section);
    // Empties a section where it stands (it is created at the end when
    // missing only by a later write); duplicates of it are removed.
    void ClearSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the whole file through SaveFileBytes, so a failure leaves the
    // old file whole; the folder is created when missing.
    bool Save();
    QString ErrorString() const { return FError; }

private:
    enum class TKind { Other, Blank, Section, Key };
    struct TLine {
        std::string Text; // without the line break
        std::string Eol;  // the line's own break: "\r\n", "\n", "\r" or none
        TKind Kind = TKind::Other;
        std::string Name;   // section or key name as written (trimmed)
        std::string Folded; // the name folded for matching
    };

    static TLine Classify(std::string text, std::string eol, bool firstLine);
    long FindSection(const std::string& folded) const;
    long SectionEnd(long header) const;
    long FindKey(long header, const std::string& foldedKey) const;
    std::string NewEol() const;
    void EraseRange(long from, long to);
    void PutValue(const QString& section, const QString& key, const std::string& value8);
    void InsertLine(long at, std::string text);

    enum class TEncoding { Bytes, Utf16Le, Utf16Be };

    QString FPath;
    QString FError;
    TEncoding FEncoding = TEncoding::Bytes;
    std::vector<TLine> FLines; // UTF-8 when the file is UTF-16
};

// The integer forms of the profile: optional sign, then decimal digits, or
// hexadecimal digits after "0x", "0X" or "$" (up to 32 bits, read as signed).
// Surrounding blanks are ignored. Nothing for anything else or out of range.
std::optional<int> ParseProfileInteger(QStringView text);
