/*
 * Checks the conversions between settings text and values: booleans, window bounds, fonts,
 * colours, numbered lists and toolbar sections. Most tests come in pairs: the function ending in
 * _data fills a table, and Qt runs its partner once per row, where QFETCH picks the columns by
 * name. The readers that take a target by reference are given one already filled, so a field left
 * alone can be told from one that was read. Writers are checked against exact text, and several
 * results are read back to prove that both directions agree.
 */
#include <QTest>

#include "FontString.h"
#include "IniFile.h"
#include "ListFormat.h"
#include "ToolbarLayout.h"
#include "ValueForms.h"

// Test table columns are stored by meta type, so Qt has to know a struct before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(TWindowBounds)
Q_DECLARE_METATYPE(TFontSpec)

namespace {

TIniFile FromText(const QByteArray& text) {
    TIniFile ini;
    ini.SetContent(text);
    return ini;
}

// The arguments stand in the order of the fields in a font string: name, size, styles, pitch,
// colour, charset.
TFontSpec Font(const QString& name, int size, TFontStyles styles, int pitch, quint32 color,
               int charset) {
    TFontSpec f;
    f.Name = name;
    f.Size = size;
    f.Styles = styles;
    f.Pitch = pitch;
    f.Color = color;
    f.Charset = charset;
    return f;
}

constexpr TFontStyle B = TFontStyle::Bold;
constexpr TFontStyle I = TFontStyle::Italic;
constexpr TFontStyle U = TFontStyle::Underline;
constexpr TFontStyle S = TFontStyle::StrikeOut;
// A colour without a name, so it is written as $00123456; a row that expects it shows that the
// colour field was not applied.
constexpr quint32 kBaseColor = 0x00123456;

// Differs from the default font in every field, so each change shows.
TFontSpec BaseFont() {
    return Font("Base", 11, B, 1, kBaseColor, 0);
}

} // namespace

class TestValueForms : public QObject {
    Q_OBJECT
private slots:
    void booleans_data();
    void booleans();
    void mainWindowWords_data();
    void mainWindowWords();
    void fontStringRead_data();
    void fontStringRead();
    void fontStringWrite_data();
    void fontStringWrite();
    void colourNames_data();
    void colourNames();
    void everySystemColourHasAName();
    void listRead_data();
    void listRead();
    void listWriteReplacesInPlace();
    void toolbarLayoutRevision_data();
    void toolbarLayoutRevision();
    void toolbarLayoutWriteOrder();
};

void TestValueForms::booleans_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("1") << "1" << false << true;
    // The number need not be 1: whatever is not zero counts as true.
    QTest::newRow("any other number") << "7" << false << true;
    QTest::newRow("hex zero") << "$0" << true << false;
    QTest::newRow("word keeps default true") << "yes" << true << true;
    // The default is false here because a reader that understood the word would return true and
    // fail the row.
    QTest::newRow("word keeps default false") << "true" << false << false;
    QTest::newRow("empty keeps default") << "" << true << true;
}

void TestValueForms::booleans() {
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    QCOMPARE(ParseBool(text, defaultValue), expected);
    // The default is the opposite of the value, so if FormatBool wrote something ParseBool cannot
    // read, the wrong value would come back.
    QCOMPARE(ParseBool(FormatBool(expected), !expected), expected);
}

void TestValueForms::mainWindowWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TWindowBounds>("expected");
    const TWindowBounds start{10, 20, 300, 200};
    QTest::newRow("four words") << "1,2,3,4" << TWindowBounds{1, 2, 3, 4};
    QTest::newRow("two words move only") << "100,50" << TWindowBounds{100, 50, 300, 200};
    // A bad first word ends the reading, so even the good size 600,400 is not applied.
    QTest::newRow("first word bad") << "abc,5,600,400" << start;
    // The position 1,2 is kept although the third word fails; the size stays whole at 300 by 200,
    // and the good 4 is not used alone.
    QTest::newRow("third word bad") << "1,2,x,4" << TWindowBounds{1, 2, 300, 200};
    // Empty words are skipped here, unlike in a font string, where an empty field still holds its
    // place.
    QTest::newRow("comma runs are one separator") << ",,1,,2,,,3,4" << TWindowBounds{1, 2, 3, 4};
    QTest::newRow("extra words ignored") << "1,2,3,4,5" << TWindowBounds{1, 2, 3, 4};
    // Both hex spellings are read: $10 is 16 and 0x20 is 32.
    QTest::newRow("negative and hex") << "-5,$10,0x20,440" << TWindowBounds{-5, 16, 32, 440};
    QTest::newRow("empty") << "" << start;
    QTest::newRow("semicolons are not separators") << "1;2;3;4" << start;
}

void TestValueForms::mainWindowWords() {
    QFETCH(QString, text);
    QFETCH(TWindowBounds, expected);
    // Must equal start in the data function, since the rows with unusable text expect exactly
    // these bounds.
    TWindowBounds bounds{10, 20, 300, 200};
    ApplyMainWindowWords(text, bounds);
    QCOMPARE(bounds, expected);
    QCOMPARE(FormatMainWindow({0, 0, 600, 440}), QString("0,0,600,440"));
}

// A missing field keeps the current value. An empty style field that is present clears the styles,
// while an empty name or size changes nothing.
void TestValueForms::fontStringRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TFontSpec>("expected");
    const TFontStyles none;
    QTest::newRow("semicolons, fewer fields")
        << "Arial;12;bi" << Font("Arial", 12, B | I, 1, kBaseColor, 0);
    // An unreadable colour ends the reading, so charset stays 0 and 204 is dropped. Bad sizes and
    // pitches are merely skipped, as a later row shows.
    QTest::newRow("bad colour stops before charset")
        << "Arial,12,,0,notacolour,204" << Font("Arial", 12, none, 0, kBaseColor, 0);
    QTest::newRow("empty colour stops too")
        << "A,12,,2,,204" << Font("A", 12, none, 2, kBaseColor, 0);
    // The low byte of a colour is red, so clRed is 0xFF.
    QTest::newRow("all six, blanks trimmed") << " Lucida Console , 10 , us , 2 , clRed , 204 "
                                             << Font("Lucida Console", 10, U | S, 2, 0xFF, 204);
    QTest::newRow("colour name ignores case")
        << "A,9,,0,CLWINDOWTEXT,1" << Font("A", 9, none, 0, kClWindowText, 1);
    QTest::newRow("hex colour") << "A,9,,0,$00FF0000,7" << Font("A", 9, none, 0, 0xFF0000, 7);
    QTest::newRow("decimal colour") << "A,9,,0,255,7" << Font("A", 9, none, 0, 255, 7);
    // Letters count in either case and unknown ones such as x are passed over, so xsUbI sets all
    // four styles.
    QTest::newRow("letters anywhere, any order")
        << "A,9,xsUbI" << Font("A", 9, B | I | U | S, 1, kBaseColor, 0);
    QTest::newRow("bad numbers keep current")
        << "A,big,,wide,clRed,cyr" << Font("A", 11, none, 1, 0xFF, 0);
    // Size 0 is refused and 11 stays. There is no third field, so bold stays too.
    QTest::newRow("size must be positive") << "A,0" << Font("A", 11, B, 1, kBaseColor, 0);
    // The empty name and size keep their values, and b sets the bold that the base font already
    // has.
    QTest::newRow("empty fields in a row") << ",,b" << BaseFont();
    QTest::newRow("empty name kept") << ",14" << Font("Base", 14, B, 1, kBaseColor, 0);
    QTest::newRow("name only") << "Arial" << Font("Arial", 11, B, 1, kBaseColor, 0);
    QTest::newRow("empty string") << "" << BaseFont();
    QTest::newRow("fields after the sixth ignored")
        << "A;9;;0;clRed;3;junk;$$" << Font("A", 9, none, 0, 0xFF, 3);
}

void TestValueForms::fontStringRead() {
    QFETCH(QString, text);
    QFETCH(TFontSpec, expected);
    TFontSpec font = BaseFont();
    ApplyFontString(text, font);
    // Comparing text first makes a failure print both fonts readably; the check after it catches a
    // difference the text does not show.
    QCOMPARE(FormatFontString(font), FormatFontString(expected));
    QVERIFY(font == expected);
}

void TestValueForms::fontStringWrite_data() {
    QTest::addColumn<TFontSpec>("font");
    QTest::addColumn<QString>("text");
    QTest::newRow("design font") << TFontSpec{} << "Courier New,9,,0,clWindowText,1";
    QTest::newRow("styles in fixed order, unnamed colour")
        << Font("Lucida Console", 12, S | B | U | I, 2, kBaseColor, 204)
        << "Lucida Console,12,BIUS,2,$00123456,204";
    // A face name is the user's text: its "%n" are no placeholders.
    QTest::newRow("face name with placeholders")
        << Font("A%1B", 9, {}, 0, 0x80000008, 1) << "A%1B,9,,0,clWindowText,1";
    // With QString::arg applied in steps, a later value would replace the %6 inside the name; the
    // name has to come out unchanged.
    QTest::newRow("face name with the last placeholder and a percent")
        << Font("%6 100% %%2", 10, B, 1, 0, 0) << "%6 100% %%2,10,B,1,clBlack,0";
}

void TestValueForms::fontStringWrite() {
    QFETCH(TFontSpec, font);
    QFETCH(QString, text);
    QCOMPARE(FormatFontString(font), text);
    // Starting from the base font, a field the reader skipped would keep a base value and the
    // comparison could fail.
    TFontSpec back = BaseFont();
    ApplyFontString(text, back);
    QVERIFY(back == font);
}

void TestValueForms::colourNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("value");
    QTest::newRow("clBlack") << "clBlack" << 0x00000000u;
    // The byte order is blue, green, red from high to low: maroon is 0x80 in the lowest byte, navy
    // 0x80 in the third.
    QTest::newRow("clMaroon") << "clMaroon" << 0x00000080u;
    QTest::newRow("clNavy") << "clNavy" << 0x00800000u;
    QTest::newRow("clSilver") << "clSilver" << 0x00C0C0C0u;
    QTest::newRow("clRed") << "clRed" << 0x000000FFu;
    QTest::newRow("clAqua") << "clAqua" << 0x00FFFF00u;
    QTest::newRow("clWhite") << "clWhite" << 0x00FFFFFFu;
    // System colours have the top bit set and an index in the low bits, so index 8 is 0x80000008.
    QTest::newRow("clScrollBar") << "clScrollBar" << 0x80000000u;
    QTest::newRow("clWindowText") << "clWindowText" << 0x80000008u;
    QTest::newRow("clBtnFace") << "clBtnFace" << 0x8000000Fu;
    QTest::newRow("cl3DDkShadow") << "cl3DDkShadow" << 0x80000015u;
    QTest::newRow("clInfoBk") << "clInfoBk" << 0x80000018u;
    QTest::newRow("unnamed plain") << "$00123456" << 0x00123456u;
    // Index 0x19 is one past the last named system colour, so the text falls back to hex.
    QTest::newRow("unnamed system") << "$80000019" << 0x80000019u;
    // One step away from white gets no name: only exact values are named.
    QTest::newRow("unnamed near white") << "$00FFFFFE" << 0x00FFFFFEu;
}

void TestValueForms::colourNames() {
    QFETCH(QString, name);
    QFETCH(uint, value);
    QCOMPARE(ColorToText(value), name);
    QCOMPARE(ColorFromText(name), std::optional<quint32>(value));
    // Case does not matter for names or for hex digits, as in $00fffffe.
    QCOMPARE(ColorFromText(name.toLower()), std::optional<quint32>(value));
}

void TestValueForms::everySystemColourHasAName() {
    int named = 0;
    for (quint32 v = 0x80000000; v <= 0x80000018; ++v) {
        const QString text = ColorToText(v);
        // The prefix tells a name from the hex fallback, which begins with a dollar sign.
        QVERIFY2(text.startsWith("cl"), qPrintable(text));
        // Reading each name back also proves that no two system colours share one.
        QCOMPARE(ColorFromText(text), std::optional<quint32>(v));
        ++named;
    }
    // The range 0x00 to 0x18 includes both ends, which makes 25 values.
    QCOMPARE(named, 25);
    QVERIFY(!ColorFromText(u"notacolour"));
    QVERIFY(!ColorFromText(u""));
    QVERIFY(!ColorFromText(u"clNone"));
}

void TestValueForms::listRead_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // Equal to the list that listRead starts with, so these rows show that a missing or unusable
    // count leaves the list alone.
    const QStringList unchanged = {"old"};
    // Count limits the index, not the number of items: Item2 is read because 2 is below 3, and the
    // gap at 1 adds no empty entry.
    QTest::newRow("missing item skipped")
        << QByteArray("[OpenFiles]\nCount=3\nItem0=a.txt\nItem2=c.txt\n")
        << QStringList{"a.txt", "c.txt"};
    QTest::newRow("index order, not file order")
        << QByteArray("[OpenFiles]\nItem1=b\nCount=2\nitem0=a\n") << QStringList{"a", "b"};
    QTest::newRow("empty item kept")
        << QByteArray("[OpenFiles]\nCount=2\nItem0=\nItem1=x\n") << QStringList{"", "x"};
    QTest::newRow("items beyond count ignored")
        << QByteArray("[OpenFiles]\nCount=1\nItem0=a\nItem1=b\n") << QStringList{"a"};
    // Count=5 allows the indexes 0 to 4, so Item4 is read; a leading zero, a sign, a blank or a
    // letter makes the key no item.
    QTest::newRow("only the plain index spelling")
        << QByteArray("[OpenFiles]\nCount=5\nItem01=a\nItem-1=b\nItem 2=c\nItems=d\nItem4=e\n")
        << QStringList{"e"};
    // Keys are compared without case, so ITEM0 repeats Item0 and the first one wins.
    QTest::newRow("first of a duplicate key")
        << QByteArray("[OpenFiles]\nCount=1\nItem0=a\nITEM0=b\n") << QStringList{"a"};
    // Zero is a valid count, so the list is emptied rather than kept.
    QTest::newRow("zero clears") << QByteArray("[OpenFiles]\nCount=0\nItem0=a\n") << QStringList{};
    // The count is the largest 32-bit int; trying every index up to it would take far too long, so
    // the work must follow the keys present.
    QTest::newRow("huge count is cheap")
        << QByteArray("[OpenFiles]\nCount=2147483647\nItem0=a\nItem7=h\n") << QStringList{"a", "h"};
    QTest::newRow("no section") << QByteArray("[Other]\nCount=1\nItem0=a\n") << unchanged;
    QTest::newRow("no count") << QByteArray("[OpenFiles]\nItem0=a\n") << unchanged;
    QTest::newRow("bad count") << QByteArray("[OpenFiles]\nCount=two\nItem0=a\n") << unchanged;
    QTest::newRow("negative count") << QByteArray("[OpenFiles]\nCount=-1\nItem0=a\n") << unchanged;
}

void TestValueForms::listRead() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QStringList list = {"old"};
    ReadList(FromText(text), "OpenFiles", list);
    QCOMPARE(list, expected);
}

void TestValueForms::listWriteReplacesInPlace() {
    TIniFile ini =
        FromText("[A]\na=1\n\n[OpenFiles]\nCount=3\n; stale\nItem0=x\nItem2=z\n\n[B]\nb=2\n");
    // The section is found without regard to case but keeps its spelling and its place between A
    // and B. Its old items and the comment inside it go, while the blank line before the next
    // section stays.
    WriteList(ini, "openfiles", QStringList{"/p/one.txt", "", "/p/three.txt"});
    QCOMPARE(ini.Content(), QByteArray("[A]\na=1\n\n[OpenFiles]\nCount=3\nItem0=/p/one.txt\n"
                                       "Item1=\nItem2=/p/three.txt\n\n[B]\nb=2\n"));
    QStringList back;
    ReadList(ini, "OpenFiles", back);
    QCOMPARE(back, QStringList({"/p/one.txt", "", "/p/three.txt"}));

    TIniFile fresh;
    // An empty list still writes Count=0; without that line a later read would keep the old list
    // instead of clearing it.
    WriteList(fresh, "OpenFiles", QStringList{});
    QCOMPARE(fresh.Content(), QByteArray("[OpenFiles]\nCount=0\n"));
}

// Revisions 2 and 3 are read; with another, missing or unreadable one the whole section is
// ignored. Each text carries its own line end, so the empty row leaves the Rev line out
// altogether.
void TestValueForms::toolbarLayoutRevision_data() {
    QTest::addColumn<QByteArray>("rev");
    QTest::addColumn<bool>("read");
    QTest::newRow("3") << QByteArray("Rev=3\n") << true;
    QTest::newRow("2") << QByteArray("Rev=2\n") << true;
    QTest::newRow("4") << QByteArray("Rev=4\n") << false;
    QTest::newRow("1") << QByteArray("Rev=1\n") << false;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a number") << QByteArray("Rev=three\n") << false;
}

void TestValueForms::toolbarLayoutRevision() {
    QFETCH(QByteArray, rev);
    QFETCH(bool, read);
    const TIniFile ini = FromText("[tbFile]\n" + rev +
                                  "Visible=0\nDockedTo=+\nLastDock=dBottom\nDockRow=1\nDockPos=5\n"
                                  "FloatLeft=-20\nFloatTop=30\nFloatRightX=240\n");
    TToolbarLayout layout;
    ReadToolbarLayout(ini, "TBFILE", layout);
    // A refused section has to leave the layout as constructed, with not even one field taken
    // over.
    const TToolbarLayout expected =
        read ? TToolbarLayout{false, "+", "dBottom", 1, 5, -20, 30, 240} : TToolbarLayout{};
    QVERIFY(layout == expected);
}

void TestValueForms::toolbarLayoutWriteOrder() {
    TIniFile ini;
    // The bytes are compared whole, which fixes the key order with Rev first and shows that an
    // empty LastDock is still written.
    WriteToolbarLayout(ini, "tbBrowse", {true, "dMain", "", 0, 518, 0, 0, 0});
    QCOMPARE(ini.Content(),
             QByteArray("[tbBrowse]\nRev=3\nVisible=1\nDockedTo=dMain\nLastDock=\nDockRow=0\n"
                        "DockPos=518\nFloatLeft=0\nFloatTop=0\nFloatRightX=0\n"));
    // Keys missing from a valid section keep the current values.
    TToolbarLayout layout{false, "dBottom", "dBottom", 2, 7, 1, 1, 1};
    ReadToolbarLayout(FromText("[tbBrowse]\nRev=3\nDockPos=40\n"), "tbBrowse", layout);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    QVERIFY(layout == (TToolbarLayout{false, "dBottom", "dBottom", 2, 40, 1, 1, 1}));
}

QTEST_GUILESS_MAIN(TestValueForms)
#include "test_valueforms.moc"
