// The INI reader and writer: an untouched file is written back byte for byte
// (or, when it is UTF-16 that would not come back, refused whole);
// parse, rewrite, parse again gives the same values; the same writes on the
// reread file give the same bytes; a write that is taken reads back.

#include "FuzzInput.h"
#include "IniFile.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace {

using TValues = std::map<std::pair<QString, QString>, QString>;

TValues AllValues(const TIniFile& ini) {
    TValues values;
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section))
            values[{section.toCaseFolded(), key.toCaseFolded()}] =
                ini.ReadString(section, key, QStringLiteral("<missing>"));
    return values;
}

// Names and values from a few kLetters that matter to the format.
QString Word(TFuzzInput& input, int maxLength) {
    static const char16_t kLetters[] = u"aAbB =;[]\"' \t\r\n%\u00e9\u0416";
    QString word;
    const int length = input.Int(0, maxLength);
    for (int i = 0; i < length; ++i)
        word += QChar(kLetters[input.Int(0, int(std::size(kLetters)) - 2)]);
    return word;
}

struct TWrite {
    QString Section, Key, Value;
};

bool Apply(TIniFile& ini, const TWrite& w) {
    return ini.WriteString(w.Section, w.Key, w.Value);
}

// The file's lines, each with its own break.
std::vector<QByteArray> LinesWithBreaks(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

// Writing keys changes key lines only: every other line whose break is
// complete stays, in order, with its bytes and break.
bool KeepsOtherLines(const QByteArray& before, const QByteArray& after) {
    if (before.startsWith("\xff\xfe") || before.startsWith("\xfe\xff"))
        return true; // the bytes of a UTF-16 file are not lines
    const std::vector<QByteArray> old = LinesWithBreaks(before), now = LinesWithBreaks(after);
    size_t at = 0;
    for (const QByteArray& line : old) {
        const bool ended = line.endsWith('\n') || line.endsWith('\r');
        if (line.contains('=') || !ended)
            continue;
        while (at < now.size() && now[at] != line)
            ++at;
        if (at == now.size())
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const QByteArray bytes = QByteArray::fromStdString(input.Bytes(size_t(input.Int(0, 4095))));
    TIniFile ini;
    if (!ini.SetContent(bytes)) {
        // Only UTF-16 that would not come back byte for byte is refused, and
        // then as a whole.
        if (!bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff"))
            FuzzFail("an 8-bit file is refused");
        if (!ini.ReadSections().isEmpty())
            FuzzFail("a refused file still holds sections");
        return 0;
    }
    if (ini.Content() != bytes)
        FuzzFail("an untouched file is not written back byte for byte");

    std::vector<TWrite> writes;
    const int count = input.Int(0, 6);
    for (int i = 0; i < count; ++i) {
        TWrite w{Word(input, 6), Word(input, 6), Word(input, 12)};
        if (Apply(ini, w)) {
            const auto back = ini.Value(w.Section, w.Key);
            QString expected = w.Value;
            expected.replace(u'\r', u' ').replace(u'\n', u' '); // each break byte a blank
            if (!back || *back != expected)
                FuzzFail("a written value does not read back");
        }
        writes.push_back(w);
    }
    const bool erase = input.Bool() && !writes.empty();
    if (erase) {
        ini.EraseSection(writes.front().Section);
        if (ini.SectionExists(writes.front().Section))
            FuzzFail("an erased section is still there");
    }

    const QByteArray rewritten = ini.Content();
    if (!erase && !KeepsOtherLines(bytes, rewritten))
        FuzzFail("a write changed or lost a line it did not touch");
    TIniFile again;
    again.SetContent(rewritten);
    if (AllValues(again) != AllValues(ini))
        FuzzFail("values change when the file is read again");
    if (again.Content() != rewritten)
        FuzzFail("a reread file is not written back byte for byte");
    if (!erase) {
        // The values are there already, so writing them again changes nothing.
        for (const TWrite& w : writes)
            Apply(again, w);
        if (again.Content() != rewritten)
            FuzzFail("writing the same values again changes the bytes");
    }
    return 0;
}
