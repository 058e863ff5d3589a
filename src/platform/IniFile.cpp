/*
 * Holds an INI file as a list of lines, each with its text, its own line break and its kind, and
 * answers reads and edits from that list. Load passes the file's bytes to SetContent, which splits
 * them and has Classify label each line; Content joins texts and breaks again, so untouched lines
 * come back byte for byte, and Save writes that. A lookup folds the names, then FindSection and
 * FindKey give a line index, or -1. Such an index holds only until the next insertion or erasure.
 * Edits that add or remove lines go through InsertLine and EraseRange, which keep neighbouring
 * breaks from merging.
 */
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "CodePages.h"
#include "FileIo.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result points into the caller's text, which has to outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsValidUtf8(std::string_view s) {
    // A length of 0 marks bytes that form no sequence at this position. Empty text counts as
    // valid.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size();) {
        const int len = Utf8SequenceLength(p + i, s.size() - i);
        if (len == 0)
            return false;
        i += std::size_t(len);
    }
    return true;
}

std::string Fold(const QString& name) {
    return name.toCaseFolded().toStdString();
}

// Gives the same result as the QString form for valid UTF-8, so names from the file and from
// callers can be compared. In other bytes only A to Z are lowered and the rest must match exactly.
std::string Fold(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return Fold(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    std::string lower(bytes);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// The line has to be a key line, with "=" in it. Trimming comes before unquoting, so blanks inside
// the quotes survive: Name = " a " gives a with a blank on both sides. A lone quote is shorter
// than two characters and stays. The result points into keyLine.
std::string_view RawValue(const std::string& keyLine) {
    std::string_view v = Trim(std::string_view(keyLine).substr(keyLine.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

QString CapLength(QString text) {
    int codePoints = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tested before the next character is counted, so a text of exactly the maximum length is
        // not cut.
        if (codePoints == TIniFile::kMaxValueLength) {
            text.truncate(i);
            break;
        }
        // A surrogate pair counts as one character and is stepped over whole, so the cut cannot
        // fall between its halves.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++codePoints;
    }
    return text;
}

std::string Encode(const QString& s) {
    return s.toStdString();
}

bool ValidSectionName(const QString& name) {
    return !name.isEmpty() && name.trimmed() == name && !name.contains(u']') &&
           !name.contains(u'\n') && !name.contains(u'\r');
}

bool ValidKeyName(const QString& name) {
    return !name.isEmpty() && name.trimmed() == name && !name.contains(u'=') &&
           !name.contains(u'\n') && !name.contains(u'\r') && !name.startsWith(u'[') &&
           !name.startsWith(u';');
}

// A value as it is written after "=": in quotes when it would not read
// back as itself otherwise.
std::string QuotedValue(std::string v) {
    const bool blankEdge = !v.empty() && (IsBlank(v.front()) || IsBlank(v.back()));
    // RawValue would strip quotes that belong to the value, so a second pair goes around them: "a"
    // is written as ""a"", and reading removes just the outer pair.
    const bool quoted =
        v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (blankEdge || quoted)
        v = '"' + v + '"';
    return v;
}

// Reports no error for input it cannot decode; SetContent finds that by converting the result
// back.
QByteArray FromUtf16(const QByteArray& bytes, bool bigEndian) {
    QStringDecoder decode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                          QStringConverter::Flag::Stateless);
    return QString(decode(bytes)).toUtf8();
}

QByteArray ToUtf16(const QByteArray& utf8, bool bigEndian) {
    QStringEncoder encode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                          QStringConverter::Flag::Stateless);
    return encode(QString::fromUtf8(utf8));
}

std::string ValueText(const QString& value) {
    std::string v = Encode(value);
    for (char& c : v) {
        // Done before quoting, because a break at the end becomes a blank that needs quotes: a
        // followed by a line feed is written as "a " in quotes. CR LF becomes two blanks.
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return QuotedValue(std::move(v));
}

// At most kMaxValueLength characters, counting a valid UTF-8 sequence or a
// stray byte as one.
QByteArray CapBytes(std::string_view raw) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    std::size_t at = 0;
    for (int count = 0; at < raw.size() && count < TIniFile::kMaxValueLength; ++count) {
        const int len = Utf8SequenceLength(p + at, raw.size() - at);
        // A stray byte has length 0 but still moves the position by one; otherwise the rest of the
        // value would be lost.
        at += len > 0 ? std::size_t(len) : 1;
    }
    return QByteArray(raw.data(), qsizetype(at));
}

} // namespace

// Takes the sign first, then the base prefix, then digits to the very end, so "12 px", "--5" and a
// bare "0x" all give nothing. The size is checked once while reading digits and again for the
// signed decimal range.
std::optional<int> ParseProfileInteger(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : text) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII test.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        // The value is at most 0xFFFFFFFF before this step, so multiplying by 16 and adding 15
        // cannot overflow 64 bits.
        value = value * quint64(base) + quint64(digit);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // A minus sign negates the 32 bits with wraparound: -$10 is -16 and -$FFFFFFFF is 1.
    if (base == 16) {
        // Hex spells the 32 bits, so $FFFFFFFF is -1.
        const quint32 bits = negative ? quint32(0u - quint32(value)) : quint32(value);
        return qint32(bits);
    }
    if (negative) {
        // The negative range reaches one further than the positive: -2147483648 is accepted,
        // 2147483648 is not. Negating in 64 bits keeps that lowest value from overflowing.
        if (value > 0x80000000ull)
            return std::nullopt;
        return int(-qint64(value));
    }
    if (value > 0x7FFFFFFFull)
        return std::nullopt;
    return int(value);
}

// The result of Load is not passed on, and a failed load leaves no lines, so ErrorString has to be
// asked before the object is used for a Save.
TIniFile::TIniFile(const QString& path) : FPath(path) {
    Load();
}

bool TIniFile::Load() {
    FLines.clear();
    FError.clear();
    const TReadResult read = ReadSmallFile(FPath);
    if (read.Status == TReadStatus::Unreadable) {
        FError = read.Error;
        return false;
    }
    // A missing file comes this way too and ends as an empty list without an error.
    if (!SetContent(read.Bytes)) {
        FError = QStringLiteral("The file is not valid UTF-16");
        return false;
    }
    return true;
}

bool TIniFile::SetContent(const QByteArray& raw) {
    FLines.clear();
    // The mark alone decides the encoding. A UTF-8 mark is not looked for here; it stays in the
    // first line's text, and Classify steps over it.
    FEncoding = raw.startsWith("\xff\xfe")   ? TEncoding::Utf16Le
                : raw.startsWith("\xfe\xff") ? TEncoding::Utf16Be
                                             : TEncoding::Bytes;
    QByteArray bytes = raw;
    if (FEncoding != TEncoding::Bytes) {
        bytes = FromUtf16(raw.mid(2), FEncoding == TEncoding::Utf16Be);
        // Decoding replaces what it cannot represent, so comparing the re-encoded text with the
        // input shows whether a later save could reproduce the file.
        if (ToUtf16(bytes, FEncoding == TEncoding::Utf16Be) != raw.mid(2)) {
            // The list is empty at this point, and without this reset Content would still put out
            // a byte-order mark.
            FEncoding = TEncoding::Bytes;
            return false;
        }
    }
    const std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = start;
        while (end < all.size() && all[end] != '\n' && all[end] != '\r')
            ++end;
        // Steps over the break: two bytes for CR LF, one for a lone CR or LF. The text a CR LF CR
        // b becomes three lines: a with CR LF, an empty one with CR, and b with no break. A final
        // break adds no empty line after it, so a stored line never lacks both text and break.
        std::size_t next = end;
        if (next < all.size())
            next += (all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n') ? 2 : 1;
        FLines.push_back(Classify(std::string(all.substr(start, end - start)),
                                  std::string(all.substr(end, next - end)), FLines.empty()));
        start = next;
    }
    return true;
}

QByteArray TIniFile::Content() const {
    QByteArray out;
    for (const TLine& line : FLines) {
        out.append(line.Text.data(), qsizetype(line.Text.size()));
        out.append(line.Eol.data(), qsizetype(line.Eol.size()));
    }
    // In this case any mark is already part of the first line. For UTF-16 it was cut off by
    // SetContent and has to be put back below.
    if (FEncoding == TEncoding::Bytes)
        return out;
    const bool bigEndian = FEncoding == TEncoding::Utf16Be;
    return (bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe")) + ToUtf16(out, bigEndian);
}

TIniFile::TLine TIniFile::Classify(std::string text, std::string eol, bool firstLine) {
    TLine line{std::move(text), std::move(eol), TKind::Other, {}, {}};
    // A view into line.Text, not into the moved-from parameter. Skipping a mark or blanks here
    // leaves the stored text as it was.
    std::string_view t = line.Text;
    if (firstLine && t.substr(0, 3) == "\xEF\xBB\xBF")
        t.remove_prefix(3);
    t = Trim(t);
    if (t.empty()) {
        line.Kind = TKind::Blank;
    } else if (t.front() == '[') {
        // A line that opens with "[" but never closes it stays Other, even with "=" in it. [ A ] x
        // is a section named A.
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.Kind = TKind::Section;
            line.Name = Trim(t.substr(1, close - 1));
        }
    } else if (t.front() != ';') {
        const std::size_t eq = t.find('=');
        // A line such as =5 has no name before the sign and stays Other.
        if (eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
            line.Kind = TKind::Key;
            line.Name = Trim(t.substr(0, eq));
        }
    }
    // Folded once here, so searches only compare strings.
    if (line.Kind == TKind::Section || line.Kind == TKind::Key)
        line.Folded = Fold(std::string_view(line.Name));
    return line;
}

// Expects a name already passed through Fold. The first match wins, which makes later sections of
// the same name inert.
long TIniFile::FindSection(const std::string& folded) const {
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i].Kind == TKind::Section && FLines[i].Folded == folded)
            return long(i);
    }
    return -1;
}

// Gives the index one past the section's last line: the next header of any name, or the size of
// the list.
long TIniFile::SectionEnd(long header) const {
    std::size_t i = std::size_t(header) + 1;
    while (i < FLines.size() && FLines[i].Kind != TKind::Section)
        ++i;
    return long(i);
}

long TIniFile::FindKey(long header, const std::string& foldedKey) const {
    // Lets callers pass the result of FindSection straight in, found or not.
    if (header < 0)
        return -1;
    const long end = SectionEnd(header);
    for (long i = header + 1; i < end; ++i) {
        const TLine& line = FLines[std::size_t(i)];
        if (line.Kind == TKind::Key && line.Folded == foldedKey)
            return i;
    }
    return -1;
}

std::string TIniFile::NewEol() const {
    for (const TLine& line : FLines) {
        if (!line.Eol.empty())
            return line.Eol; // follow the file's own convention
    }
    return "\n";
}

// Removes the lines from "from" up to but not including "to"; later lines move up, so indexes
// behind the range are stale afterwards.
void TIniFile::EraseRange(long from, long to) {
    FLines.erase(FLines.begin() + from, FLines.begin() + to);
    // A lone CR now facing a line that starts with LF would read back as
    // one CR LF: the blank line below would be lost.
    if (from > 0 && std::size_t(from) < FLines.size()) {
        TLine& before = FLines[std::size_t(from - 1)];
        const TLine& after = FLines[std::size_t(from)];
        // Reading front() relies on an empty line always having a break. Example: after a=1 CR,
        // b=2 LF, LF, erasing b leaves a CR facing an LF; making it CR LF keeps the blank line
        // separate.
        if (before.Eol == "\r" && after.Text.empty() && after.Eol.front() == '\n')
            before.Eol = "\r\n";
    }
}

void TIniFile::InsertLine(long at, std::string text) {
    // A new line takes the break of the line it follows, so it cannot meet
    // its neighbours as another break would.
    std::string eol = NewEol();
    if (at > 0) {
        TLine& before = FLines[std::size_t(at - 1)];
        // The file's last line may have no break; without one the new text would run on in the
        // same line.
        if (before.Eol.empty())
            before.Eol = eol;
        eol = before.Eol;
    }
    // Classified again so that the stored kind and names match the text; only index 0 may carry a
    // UTF-8 mark.
    FLines.insert(FLines.begin() + at, Classify(std::move(text), std::move(eol), at == 0));
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const {
    const long at = FindKey(FindSection(Fold(section)), Fold(key));
    if (at < 0)
        return std::nullopt;
    const std::string_view raw = RawValue(FLines[std::size_t(at)].Text);
    const QByteArray bytes(raw.data(), qsizetype(raw.size()));
    // Blanks and quotes are removed from the raw bytes first. The length is capped after decoding,
    // so it counts characters whatever the encoding was.
    return CapLength(DecodeLegacy(bytes, SystemCodePagePair()));
}

std::optional<QByteArray> TIniFile::ValueBytes(const QString& section, const QString& key) const {
    const long at = FindKey(FindSection(Fold(section)), Fold(key));
    if (at < 0)
        return std::nullopt;
    return CapBytes(RawValue(FLines[std::size_t(at)].Text));
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> text = Value(section, key);
    if (!text)
        return defaultValue;
    // The whole value has to be a number: an empty one, or 5 ; note, gives the default.
    return ParseProfileInteger(*text).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Words such as true or yes are not numbers and give the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Names are checked before anything changes, so a refused write leaves the lines as they were.
    if (!ValidSectionName(section) || !ValidKeyName(key))
        return false;
    PutValue(section, key, ValueText(value));
    return true;
}

bool TIniFile::WriteBytes(const QString& section, const QString& key, const QByteArray& value) {
    // Breaks are refused here rather than turned into blanks as in WriteString, since that would
    // alter the bytes.
    if (!ValidSectionName(section) || !ValidKeyName(key) || value.contains('\r') ||
        value.contains('\n') || value.contains('\0'))
        return false;
    // A UTF-16 file holds text only; bytes that are not UTF-8 have no place in it.
    if (FEncoding != TEncoding::Bytes &&
        !IsValidUtf8(std::string_view(value.constData(), std::size_t(value.size()))))
        return false;
    PutValue(section, key, QuotedValue(value.toStdString()));
    return true;
}

// Expects checked names and a value already quoted where needed. Writing y=2 to a new section b in
// a file holding [a] and x=1 adds a blank line, [b] and y=2, and gives x=1 a break if it had none.
void TIniFile::PutValue(const QString& section, const QString& key, const std::string& value8) {
    long header = FindSection(Fold(section));
    if (header < 0) {
        if (!FLines.empty() && FLines.back().Kind != TKind::Blank)
            InsertLine(long(FLines.size()), {});
        std::string name = Encode(section);
        name.insert(name.begin(), '[');
        name.push_back(']');
        InsertLine(long(FLines.size()), std::move(name));
        header = long(FLines.size()) - 1;
    }
    const long at = FindKey(header, Fold(key));
    if (at >= 0) {
        TLine& line = FLines[std::size_t(at)];
        // Blanks around the name and the sign are dropped: "  Key = 1" becomes "Key=2". The name
        // stays the same, so the line need not be classified again.
        line.Text = line.Name + "=" + value8; // keep the key's own spelling
        return;
    }
    // After the section's last non-blank line, so blank separators stay below it.
    long insertAt = SectionEnd(header);
    // Stops at the header, so the first key of an empty section lands directly below it.
    while (insertAt - 1 > header && FLines[std::size_t(insertAt - 1)].Kind == TKind::Blank)
        --insertAt;
    InsertLine(insertAt, Encode(key) + "=" + value8);
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(Fold(section)) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const long header = FindSection(Fold(section));
    if (header < 0)
        return keys;
    const long end = SectionEnd(header);
    for (long i = header + 1; i < end; ++i) {
        const TLine& line = FLines[std::size_t(i)];
        // A key that occurs twice is listed twice, though reads only see the first.
        if (line.Kind == TKind::Key)
            keys.append(QString::fromStdString(line.Name));
    }
    return keys;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    std::vector<std::string> seen;
    for (const TLine& line : FLines) {
        if (line.Kind != TKind::Section)
            continue;
        // Compared in folded form, while the list returned keeps the spelling of the first
        // occurrence.
        if (std::find(seen.begin(), seen.end(), line.Folded) != seen.end())
            continue;
        seen.push_back(line.Folded);
        names.append(QString::fromStdString(line.Name));
    }
    return names;
}

void TIniFile::EraseSection(const QString& section) {
    const std::string folded = Fold(section);
    // Each erasure shifts the lines, so the search starts anew until no section of that name is
    // left.
    for (long header = FindSection(folded); header >= 0; header = FindSection(folded))
        EraseRange(header, SectionEnd(header));
}

void TIniFile::ClearSection(const QString& section) {
    const std::string folded = Fold(section);
    const long first = FindSection(folded);
    if (first < 0)
        return;
    // Duplicates are removed first. They all lie below the first section, so its index stays
    // valid. After an erasure the next line has moved to i, so i is not advanced.
    for (long i = SectionEnd(first); i < long(FLines.size());) {
        const TLine& line = FLines[std::size_t(i)];
        if (line.Kind == TKind::Section && line.Folded == folded)
            EraseRange(i, SectionEnd(i));
        else
            ++i;
    }
    long bodyEnd = SectionEnd(first);
    // Blank lines that separate this section from the next one are left standing.
    while (bodyEnd - 1 > first && FLines[std::size_t(bodyEnd - 1)].Kind == TKind::Blank)
        --bodyEnd;
    EraseRange(first + 1, bodyEnd);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    const long at = FindKey(FindSection(Fold(section)), Fold(key));
    // Removes the first match only; a second key of the same name in the section is then the one
    // that reads find.
    if (at >= 0)
        EraseRange(at, at + 1);
}

bool TIniFile::Save() {
    FError.clear();
    const QFileInfo info(FPath);
    // The folder has to exist before SaveFileBytes can put a file in it. The lines are not changed
    // here, so a failed save can be tried again.
    if (!QDir().mkpath(info.absolutePath())) {
        FError = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    return SaveFileBytes(FPath, Content(), &FError);
}
