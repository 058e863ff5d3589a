// The stored value forms: every string the program writes reads back as what
// it wrote (integers, window bounds, the font string, toolbar places, lists),
// and any text a user may have typed in is read without harm.

#include "FontString.h"
#include "FuzzInput.h"
#include "IniFile.h"
#include "ListFormat.h"
#include "ToolbarLayout.h"
#include "ValueForms.h"

#include <QString>
#include <QStringList>

namespace {

// Each check draws a value from the input, writes it in its stored form, reads that into a fresh
// object and compares the two. Toolbar layouts and lists also pass through the bytes of an INI
// file. ReadTyped has nothing to compare with and only runs the readers on arbitrary text. It must
// stay last, since it takes all the remaining input.
int AnyInt(TFuzzInput& input) {
    uint32_t v = 0;
    // The first byte is the highest, so 00 00 01 02 gives 258 and four FF bytes give -1; every int
    // can occur.
    for (int i = 0; i < 4; ++i)
        v = v << 8 | input.Byte();
    return int(v);
}

QString Word(TFuzzInput& input, int maxLength) {
    static const char16_t kLetters[] = u"aZ09 ,;=$%1%6\"'[]\t\u00e9\u0416";
    QString word;
    const int length = input.Int(0, maxLength);
    // The array ends in a null character, so the last real letter is at size - 2.
    for (int i = 0; i < length; ++i)
        word += QChar(kLetters[input.Int(0, int(std::size(kLetters)) - 2)]);
    return word;
}

// A file written and read again, as between two runs of the program.
TIniFile Reread(const TIniFile& ini) {
    TIniFile again;
    again.SetContent(ini.Content());
    return again;
}

void CheckIntegers(TFuzzInput& input) {
    const int value = AnyInt(input);
    if (ParseInteger(FormatInteger(value)) != value)
        FuzzFail("an integer does not read back");
    const bool flag = input.Bool();
    // The fallback is the opposite value, so a failed parse cannot pass by returning it.
    if (ParseBool(FormatBool(flag), !flag) != flag)
        FuzzFail("a boolean does not read back");
    // Braces evaluate their elements left to right, so the same input fills the same bounds.
    const TWindowBounds bounds{AnyInt(input), AnyInt(input), AnyInt(input), AnyInt(input)};
    TWindowBounds read;
    ApplyMainWindowWords(FormatMainWindow(bounds), read);
    if (!(read == bounds))
        FuzzFail("window bounds do not read back");
}

void CheckFont(TFuzzInput& input) {
    TFontSpec font;
    // All fields are drawn before the name is judged, so a font that is passed over uses as much
    // input as one that is checked.
    font.Name = Word(input, 10);
    font.Size = AnyInt(input);
    font.Styles = TFontStyles(input.Int(0, 15));
    font.Pitch = AnyInt(input);
    font.Color = quint32(AnyInt(input));
    font.Charset = AnyInt(input);
    // Only what the form can hold: a name without separators or outer blanks.
    if (font.Name.isEmpty() || font.Name.contains(u',') || font.Name.contains(u';') ||
        font.Name.trimmed() != font.Name || font.Size <= 0)
        return;
    const QString text = FormatFontString(font);
    TFontSpec read;
    // Word cannot spell this name, so a name that was not read shows up as a difference.
    read.Name = QStringLiteral("other");
    ApplyFontString(text, read);
    if (!(read == font))
        FuzzFail("a font string does not read back");
}

void CheckToolbar(TFuzzInput& input) {
    TToolbarLayout layout;
    layout.Visible = input.Bool();
    layout.DockedTo = Word(input, 6);
    layout.LastDock = Word(input, 6);
    layout.DockRow = AnyInt(input);
    layout.DockPos = AnyInt(input);
    layout.FloatLeft = AnyInt(input);
    layout.FloatTop = AnyInt(input);
    layout.FloatRightX = AnyInt(input);
    TIniFile ini;
    WriteToolbarLayout(ini, QStringLiteral("Toolbars\\tbFile"), layout);
    TToolbarLayout read;
    // The section is asked for in other letter case than it was written, so the lookup must ignore
    // case.
    ReadToolbarLayout(Reread(ini), QStringLiteral("toolbars\\TBFILE"), read);
    if (!(read == layout))
        FuzzFail("a toolbar layout does not read back");
}

void CheckList(TFuzzInput& input) {
    QStringList list;
    const int count = input.Int(0, 9);
    for (int i = 0; i < count; ++i)
        list << Word(input, 8);
    TIniFile ini;
    WriteList(ini, QStringLiteral("OpenFiles"), list);
    // Reading must replace what the list held; with a count of 0 the result has to be empty.
    QStringList read{QStringLiteral("stale")};
    ReadList(Reread(ini), QStringLiteral("OpenFiles"), read);
    if (read != list)
        FuzzFail("a list does not read back");
}

// Hand-edited text: read, never trusted.
void ReadTyped(TFuzzInput& input) {
    const QString text = QString::fromUtf8(QByteArray::fromStdString(input.Text(64)));
    TFontSpec font;
    ApplyFontString(text, font);
    TWindowBounds bounds;
    ApplyMainWindowWords(text, bounds);
    (void)ParseInteger(text);
    (void)ColorFromText(text);
    TIniFile ini;
    // The result is not looked at, so the readers below also run after refused content.
    ini.SetContent(QByteArray::fromStdString(input.Rest()));
    TToolbarLayout layout;
    ReadToolbarLayout(ini, QStringLiteral("T"), layout);
    QStringList list;
    ReadList(ini, QStringLiteral("L"), list);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    CheckIntegers(input);
    CheckFont(input);
    CheckToolbar(input);
    CheckList(input);
    ReadTyped(input);
    return 0;
}
