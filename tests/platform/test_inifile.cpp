/*
 * Tests the ini class in two ways: text-level tests parse bytes in memory and compare values or
 * the exact resulting bytes, and file-level tests save and load in temporary folders, some with
 * faults provoked on purpose. Table functions ending in _data feed rows to the slot of the same
 * name, which runs once per row. Expected results are mostly whole byte strings, because a rewrite
 * has to leave untouched lines, line breaks and encoding exactly as they were. Every test builds
 * its own objects and folders, so the slots do not depend on the order in which they run.
 */
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "FileFaults.h"
#include "FileIo.h"
#include "IniFile.h"

namespace {

// Uses an object without a path, so nothing touches the disk. It takes bytes instead of a QString
// because many tests depend on exact line breaks or on bytes that are not valid UTF-8.
TIniFile FromText(const QByteArray& text) {
    TIniFile ini;
    ini.SetContent(text);
    return ini;
}

// Folder permissions mean nothing to root, so only then use a file as parent.
bool CanWriteInside(const QString& folder) {
    // Opening for writing creates the file, so the answer reflects the rights the process really
    // has and not the permission bits. The probe is removed again to leave the folder as it was.
    QFile probe(folder + "/probe");
    const bool ok = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return ok;
}

// Holds what a normalising rewrite would damage: a key before the first section, a line without an
// equals sign that is not valid UTF-8, blanks around a key, a semicolon inside a value, quotes,
// and CR LF breaks that added lines have to copy.
const QByteArray kOriginal = "; settings\r\n"
                             "stray=outside\r\n"
                             "[Compare]\r\n"
                             "DirectoryLeft=/a/\r\n"
                             "garbage line \xff\xfe\r\n"
                             "\r\n"
                             "[View]\r\n"
                             "  CharSet = 1  ; not a comment\r\n"
                             "[Other]\r\n"
                             "x=\"quoted\"\r\n";

} // namespace

// Qt Test finds the slots by name through the meta-object. A slot and its _data partner have to be
// renamed together, or QFETCH finds no columns.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readValue_data();
    void readValue();
    void valueIsCappedInCharacters();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void sectionsAndKeys();
    void rewriteKeepsEverythingElse();
    void newSectionOnFileWithoutFinalBreak();
    void mixedBreaksSurviveRewrites_data();
    void mixedBreaksSurviveRewrites();
    void eraseAndClearSection();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void badNamesAreRefused();
    void bytesReadBackUnchanged_data();
    void bytesReadBackUnchanged();
    void saveAndLoad();
    void unwritableTargetReportsFailure();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void utf16KeepsItsEncoding_data();
    void utf16KeepsItsEncoding();
    void brokenUtf16IsUnreadable_data();
    void brokenUtf16IsUnreadable();
    void oddFileIsUnreadable_data();
    void oddFileIsUnreadable();
};

void TestIniFile::readValue_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");
    const QByteArray view = "[View]\nCharSet=1\n";
    QTest::newRow("exact") << view << "View"
                           << "CharSet" << true << "1";
    QTest::newRow("names ignore case") << view << "vIEW"
                                       << "charset" << true << "1";
    // Case folding has to work on decoded characters: Ä takes two bytes in UTF-8, so folding ASCII
    // letters byte by byte would miss this match.
    QTest::newRow("non-ascii names ignore case") << QString("[Ärger]\nÖl=x\n").toUtf8() << "ärger"
                                                 << "öL" << true << "x";
    QTest::newRow("blanks trimmed") << QByteArray("[S]\n \t k \t=  a b \t\n") << "S"
                                    << "k" << true << "a b";
    QTest::newRow("blanks in section name") << QByteArray("[ S ]\nk=1") << "S"
                                            << "k" << true << "1";
    QTest::newRow("double quotes removed") << QByteArray("[S]\nk=\"  x  \"") << "S"
                                           << "k" << true << "  x  ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\nk='y'") << "S"
                                           << "k" << true << "y";
    // Two quotes on each side lose one each, so the stored ""a"" reads as "a" with its inner
    // quotes intact.
    QTest::newRow("only one pair removed") << QByteArray("[S]\nk=\"\"a\"\"") << "S"
                                           << "k" << true << "\"a\"";
    QTest::newRow("unmatched quotes kept") << QByteArray("[S]\nk=\"z'") << "S"
                                           << "k" << true << "\"z'";
    // A single quote is both the first and the last character of the value. Comparing only the two
    // ends would take it for a pair.
    QTest::newRow("lone quote kept") << QByteArray("[S]\nk=\"") << "S"
                                     << "k" << true << "\"";
    QTest::newRow("text after first equals") << QByteArray("[S]\nk=a=b") << "S"
                                             << "k" << true << "a=b";
    QTest::newRow("empty value") << QByteArray("[S]\nk=") << "S"
                                 << "k" << true << "";
    QTest::newRow("missing key") << view << "View"
                                 << "Font" << false << "";
    QTest::newRow("missing section") << view << "Compare"
                                     << "CharSet" << false << "";
    QTest::newRow("comment line") << QByteArray("[S]\n;k=1\n") << "S"
                                  << "k" << false << "";
    QTest::newRow("key outside any section") << QByteArray("k=1\n[S]\n") << "S"
                                             << "k" << false << "";
    QTest::newRow("first duplicate key wins") << QByteArray("[S]\nk=1\nK=2\n") << "S"
                                              << "k" << true << "1";
    QTest::newRow("first duplicate section wins") << QByteArray("[S]\nk=1\n[s]\nk=2\n") << "S"
                                                  << "k" << true << "1";
    // Lookup ends at the first section with a matching name, even when the key is missing there. j
    // stands only in the second one, so it counts as absent.
    QTest::newRow("later duplicate section is not read")
        << QByteArray("[S]\nk=1\n[s]\nj=2\n") << "S"
        << "j" << false << "";
    // A line that opens a bracket without closing it starts no section, so b still belongs to S.
    // The next row asks the same text for T and finds nothing.
    QTest::newRow("missing bracket is no section") << QByteArray("[S]\na=1\n[T\nb=2\n") << "S"
                                                   << "b" << true << "2";
    QTest::newRow("missing bracket section unknown") << QByteArray("[S]\na=1\n[T\nb=2\n") << "T"
                                                     << "b" << false << "";
    QTest::newRow("text after bracket ignored") << QByteArray("[S] ; note\nk=1") << "S"
                                                << "k" << true << "1";
    // The lone CR has to end a line, otherwise k=2 would become part of the value of a.
    QTest::newRow("cr lf and lone cr") << QByteArray("[S]\r\na=1\rk=2\r\n") << "S"
                                       << "k" << true << "2";
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[S]\nk=1") << "S"
                                     << "k" << true << "1";
    // The array starts with a zero byte, so its length is passed explicitly; a QByteArray made
    // from the bare pointer would stop there and be empty. Subtracting one drops the terminator
    // the compiler appends.
    static const char kBinary[] = "\x00\x01[\xff\n[S]\n\xfe\xfd\n=7\nk=v\n";
    QTest::newRow("binary bytes around") << QByteArray(kBinary, sizeof kBinary - 1) << "S"
                                         << "k" << true << "v";
    QTest::newRow("empty key name ignored") << QByteArray("[S]\n=7\n") << "S"
                                            << "" << false << "";
}

void TestIniFile::readValue() {
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, present);
    QFETCH(QString, value);
    const TIniFile ini = FromText(text);
    // Value tells a missing key from an empty one, while ReadString replaces only a missing key by
    // the default. The "empty value" row therefore expects an empty string from both calls, not
    // "default".
    const std::optional<QString> got = ini.Value(section, key);
    QCOMPARE(got.has_value(), present);
    if (present)
        QCOMPARE(*got, value);
    QCOMPARE(ini.ReadString(section, key, "default"), present ? value : QString("default"));
}

void TestIniFile::valueIsCappedInCharacters() {
    // The value is cut to 1023 characters, but the rest of its line must still be skipped. Reading
    // the next key shows that the cut-off tail is not parsed as further lines.
    const TIniFile big = FromText("[S]\nk=" + QByteArray(100 * 1024, 'v') + "\nnext=1\n");
    QCOMPARE(big.ReadString("S", "k", {}), QString(1023, 'v'));
    QCOMPARE(big.ReadInteger("S", "next", 0), 1);
    QCOMPARE(FromText("[S]\nk=" + QByteArray(1023, 'w')).ReadString("S", "k", {}).size(), 1023);
    // Characters, not bytes or UTF-16 units: a pair is never split.
    QString smileys;
    // Each of these characters takes four UTF-8 bytes and two UTF-16 units. 1100 of them make 2200
    // units, and a cap of 1023 characters leaves 2046. Counting units would stop at 1023, in the
    // middle of a pair.
    for (int i = 0; i < 1100; ++i)
        smileys += QString::fromUtf8("\xf0\x9f\x98\x80");
    const QString read = FromText("[S]\nk=" + smileys.toUtf8()).ReadString("S", "k", {});
    QCOMPARE(read.size(), 2 * 1023);
    QCOMPARE(read, smileys.left(2 * 1023));
    // A value that is not UTF-8 still reads as one character per byte.
    QCOMPARE(FromText("[S]\nk=caf\xe9").ReadString("S", "k", {}).size(), 4);
}

void TestIniFile::readInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "150" << 150;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex") << "0x1f" << 31;
    QTest::newRow("0X hex") << "0X1F" << 31;
    // Hex digits give a 32-bit pattern, so eight F digits read as -1 and are not out of range.
    // $100000000 below needs a 33rd bit and falls back to the default.
    QTest::newRow("hex spells 32 bits") << "$FFFFFFFF" << -1;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Spelled as a subtraction because the literal 2147483648 does not fit an int before the minus
    // sign is applied.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("too large") << "2147483648" << -99;
    QTest::newRow("hex too long") << "$100000000" << -99;
    QTest::newRow("trailing garbage") << "12abc" << -99;
    QTest::newRow("words") << "abc" << -99;
    QTest::newRow("empty") << "" << -99;
    QTest::newRow("prefix only") << "0x" << -99;
    QTest::newRow("dollar only") << "$" << -99;
    QTest::newRow("sign only") << "-" << -99;
    QTest::newRow("fraction") << "1.5" << -99;
    QTest::newRow("hex letters without prefix") << "1F" << -99;
    QTest::newRow("inner blank") << "1 2" << -99;
    // A Unicode-aware digit test would accept this character; only ASCII digits may count.
    QTest::newRow("non-ascii digit") << QString::fromUtf8("\xd9\xa3") << -99;
}

void TestIniFile::readInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const TIniFile ini = FromText("[S]\nk=" + text.toUtf8());
    // No row holds -99 as a real number, so getting it back proves that the default was used.
    QCOMPARE(ini.ReadInteger("S", "k", -99), expected);
    QCOMPARE(ini.ReadInteger("S", "missing", -99), -99);
}

// Each text is read with both defaults, because a single one cannot tell a parsed result from a
// fallback. "2" gives true both times and was parsed; "true" gives back whichever default was
// passed, so it was not.
void TestIniFile::readBool_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whenDefaultFalse");
    QTest::addColumn<bool>("whenDefaultTrue");
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("2") << "2" << true << true;
    QTest::newRow("-1") << "-1" << true << true;
    QTest::newRow("$0") << "$0" << false << false;
    QTest::newRow("true is no number") << "true" << false << true;
    QTest::newRow("empty") << "" << false << true;
}

void TestIniFile::readBool() {
    QFETCH(QString, text);
    QFETCH(bool, whenDefaultFalse);
    QFETCH(bool, whenDefaultTrue);
    const TIniFile ini = FromText("[S]\nk=" + text.toUtf8());
    QCOMPARE(ini.ReadBool("S", "k", false), whenDefaultFalse);
    QCOMPARE(ini.ReadBool("S", "k", true), whenDefaultTrue);
}

void TestIniFile::sectionsAndKeys() {
    // The appended [compare] repeats an existing name in another case. Sections are listed once in
    // their first spelling, and Late does not show up among the keys of Compare.
    const TIniFile ini = FromText(kOriginal + "[compare]\nLate=1\n");
    QCOMPARE(ini.ReadSections(), QStringList({"Compare", "View", "Other"}));
    QCOMPARE(ini.ReadSection("COMPARE"), QStringList({"DirectoryLeft"}));
    QCOMPARE(ini.ReadSection("View"), QStringList({"CharSet"}));
    QCOMPARE(ini.ReadSection("None"), QStringList());
    QVERIFY(ini.SectionExists("other"));
    QVERIFY(!ini.SectionExists("stray"));
    // A semicolon starts a comment only at the beginning of a line. Here the blanks around the
    // equals sign go, and everything from 1 onwards stays in the value.
    QCOMPARE(ini.ReadString("View", "CharSet", {}), QString("1  ; not a comment"));
    QCOMPARE(ini.ReadString("Other", "x", {}), QString("quoted"));
}

void TestIniFile::rewriteKeepsEverythingElse() {
    TIniFile ini = FromText(kOriginal);
    // Before any change the content has to equal the input byte for byte, including the bytes that
    // are not valid text.
    QCOMPARE(ini.Content(), kOriginal);
    QVERIFY(ini.WriteString("compare", "directoryleft", "/b/"));  // existing: keeps spelling
    QVERIFY(ini.WriteString("Compare", "DirectoryRight", "/c/")); // new: before the blank line
    QVERIFY(ini.WriteInteger("VIEW", "HeightExpl", 150));         // new: end of the section
    QVERIFY(ini.WriteBool("OpenFiles", "Flag", true));            // new section: end of file
    ini.DeleteKey("other", "X");
    // Deleting x leaves its section header in place. The blank line below [Other] is the separator
    // that came with the new section OpenFiles, not a remnant of the key.
    const QByteArray expected = "; settings\r\n"
                                "stray=outside\r\n"
                                "[Compare]\r\n"
                                "DirectoryLeft=/b/\r\n"
                                "garbage line \xff\xfe\r\n"
                                "DirectoryRight=/c/\r\n"
                                "\r\n"
                                "[View]\r\n"
                                "  CharSet = 1  ; not a comment\r\n"
                                "HeightExpl=150\r\n"
                                "[Other]\r\n"
                                "\r\n"
                                "[OpenFiles]\r\n"
                                "Flag=1\r\n";
    QCOMPARE(ini.Content(), expected);
}

void TestIniFile::newSectionOnFileWithoutFinalBreak() {
    // The last line has no break, so one has to be added before the new key; otherwise the two
    // would run together as k=1j=2.
    TIniFile ini = FromText("[A]\nk=1");
    QVERIFY(ini.WriteString("A", "j", "2"));
    QVERIFY(ini.WriteString("B", "k", "3"));
    QCOMPARE(ini.Content(), QByteArray("[A]\nk=1\nj=2\n\n[B]\nk=3\n"));
    // With no text to copy a break from, LF is used, and the first section gets no blank line
    // above it.
    TIniFile empty;
    QVERIFY(empty.WriteString("A", "k", "1"));
    QCOMPARE(empty.Content(), QByteArray("[A]\nk=1\n"));
}

// A lone CR followed by a line that starts with LF would read back as one
// CR LF break: the lines around every change must not meet that way.
void TestIniFile::mixedBreaksSurviveRewrites_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");
    // The new key takes the break of the line above it, not that of the first line in the file.
    // Ending it with CR would join the LF of the blank line below into one CR LF, and the blank
    // line would be lost.
    QTest::newRow("new key after an LF line, file starting with CR")
        << QByteArray("[Compare]\rDirectoryLeft=/a/\n\n[View]\nCharSet=0\n") << "write Compare"
        << QByteArray("[Compare]\rDirectoryLeft=/a/\nk=v\n\n[View]\nCharSet=0\n");
    QTest::newRow("new key after a CR line")
        << QByteArray("[Compare]\rx=1\r\r\n[View]\n") << "write Compare"
        << QByteArray("[Compare]\rx=1\rk=v\r\r\n[View]\n");
    QTest::newRow("existing key keeps its break")
        << QByteArray("[Compare]\rk=old\r\n[View]\n") << "write Compare"
        << QByteArray("[Compare]\rk=v\r\n[View]\n");
    QTest::newRow("new section after a CR line, file starting with LF")
        << QByteArray("[A]\nx=1\r") << "write New" << QByteArray("[A]\nx=1\r\r[New]\rk=v\r");
    // Removing k=1 puts the header's CR directly before the LF of the blank line. The header's
    // break grows to CR LF, so two breaks remain and the blank line survives.
    QTest::newRow("deleted key between a CR line and a blank LF line")
        << QByteArray("[Compare]\rk=1\n\n[View]\n") << "delete Compare"
        << QByteArray("[Compare]\r\n\n[View]\n");
    QTest::newRow("cleared section with a blank LF line below")
        << QByteArray("[Compare]\rk=1\n\n[View]\n") << "clear Compare"
        << QByteArray("[Compare]\r\n\n[View]\n");
}

void TestIniFile::mixedBreaksSurviveRewrites() {
    QFETCH(QByteArray, text);
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);
    // Takes everything after the first blank, so "write Compare" yields the section Compare; the
    // verb is tested by its prefix below.
    const QString section = change.section(' ', 1);
    // Parses the bytes afresh on each call, just as a later program run would, so breaks that
    // merge only on rereading are caught too.
    const auto apply = [&](const QByteArray& before) {
        TIniFile ini = FromText(before);
        if (change.startsWith("write"))
            ini.WriteString(section, "k", "v");
        else if (change.startsWith("delete"))
            ini.DeleteKey(section, "k");
        else
            ini.ClearSection(section);
        return ini.Content();
    };
    QCOMPARE(apply(text), expected);
    // The next saves change nothing more.
    QCOMPARE(apply(expected), expected);
    QCOMPARE(apply(apply(expected)), expected);
}

void TestIniFile::eraseAndClearSection() {
    const QByteArray text =
        "[A]\na=1\n\n[List]\nCount=2\n; note\nItem0=x\n\n[B]\nb=2\n[list]\nItem9=z\n";
    TIniFile erased = FromText(text);
    // Both List sections go, the repeated one at the end as well, along with their comment and
    // blank lines. Removing just the first would let the second take its place on the next lookup.
    erased.EraseSection("LIST");
    QCOMPARE(erased.Content(), QByteArray("[A]\na=1\n\n[B]\nb=2\n"));
    QVERIFY(!erased.SectionExists("List"));
    erased.EraseSection("none");
    QCOMPARE(erased.Content(), QByteArray("[A]\na=1\n\n[B]\nb=2\n"));

    TIniFile cleared = FromText(text);
    // Unlike erasing, this keeps the first header and the blank line below it, so a list rewritten
    // afterwards stays in its old position. The later duplicate is removed here too.
    cleared.ClearSection("list");
    QVERIFY(cleared.WriteInteger("List", "Count", 0));
    QCOMPARE(cleared.Content(), QByteArray("[A]\na=1\n\n[List]\nCount=0\n\n[B]\nb=2\n"));
}

void TestIniFile::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << "English"
                           << "English";
    // Reading trims outer blanks and strips one pair of quotes, so the writer has to protect
    // values that begin and end with them.
    QTest::newRow("blanks at the edges") << "  padded "
                                         << "  padded ";
    QTest::newRow("enclosing quotes") << "\"x\""
                                      << "\"x\"";
    QTest::newRow("single quotes") << "'y'"
                                   << "'y'";
    QTest::newRow("inner quote") << "a\"b"
                                 << "a\"b";
    QTest::newRow("equals sign") << "a=b"
                                 << "a=b";
    // Each break character becomes one blank, so CR LF leaves two: a, LF, b, CR LF, c reads back
    // as "a b  c".
    QTest::newRow("line breaks become blanks") << "a\nb\r\nc"
                                               << "a b  c";
    QTest::newRow("non-ascii") << QString::fromUtf8("/home/zoë/Файлы/")
                               << QString::fromUtf8("/home/zoë/Файлы/");
    QTest::newRow("empty") << ""
                           << "";
}

void TestIniFile::writtenValuesReadBack() {
    QFETCH(QString, value);
    QFETCH(QString, read);
    TIniFile ini;
    QVERIFY(ini.WriteString("S", "k", value));
    // The second key shows that the value before it did not spill into another line.
    QVERIFY(ini.WriteString("S", "after", "1"));
    const TIniFile reread = FromText(ini.Content());
    // The default "missing" keeps an empty value that was stored apart from a key that was lost.
    QCOMPARE(reread.ReadString("S", "k", "missing"), read);
    QCOMPARE(reread.ReadString("S", "after", {}), QString("1"));
}

void TestIniFile::bytesReadBackUnchanged_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("line"); // as it stands in the file
    QTest::newRow("utf-8 as text is written")
        << QByteArray("/h/caf\xc3\xa9.txt") << QByteArray("k=/h/caf\xc3\xa9.txt");
    // Read as text this would be decoded by the legacy code page and name
    // another file; as bytes it comes back as it went in.
    QTest::newRow("latin-1") << QByteArray("/h/caf\xe9.txt") << QByteArray("k=/h/caf\xe9.txt");
    QTest::newRow("lone continuation byte") << QByteArray("/\x80") << QByteArray("k=/\x80");
    QTest::newRow("surrounding blanks") << QByteArray(" a \xe9 ") << QByteArray("k=\" a \xe9 \"");
    QTest::newRow("empty") << QByteArray("") << QByteArray("k=");
}

void TestIniFile::bytesReadBackUnchanged() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, line);
    TIniFile ini;
    QVERIFY(ini.WriteBytes("S", "k", value));
    QCOMPARE(ini.Content(), "[S]\n" + line + "\n");
    // Checked on the object just written and again after parsing its content, since a value could
    // be right in memory yet written in a form that reads back differently.
    QCOMPARE(ini.ValueBytes("s", "K"), std::optional(value));
    QCOMPARE(FromText(ini.Content()).ValueBytes("S", "k"), std::optional(value));
    // Text and bytes can only agree when the value is valid UTF-8. A stray byte decodes to a
    // replacement character, which encodes to other bytes.
    if (value == QString::fromUtf8(value).toUtf8())
        QCOMPARE(ini.ReadString("S", "k", {}), QString::fromUtf8(value));
    // A break or NUL cannot stand in one line: refused, nothing written.
    for (const QByteArray& bad : {value + "\n", value + "\r", value + '\0' + 'x'}) {
        QVERIFY(!ini.WriteBytes("S", "other", bad));
        QVERIFY(!ini.ValueBytes("S", "other"));
    }
}

void TestIniFile::badNamesAreRefused() {
    TIniFile ini = FromText("[S]\nk=1\n");
    // Each of these would read back as something else: a closing bracket ends the header early, a
    // break splits the line, and " S" is trimmed to S.
    for (const char* section : {"", "a]b", "a\nb", " S"})
        QVERIFY2(!ini.WriteString(section, "k", "v"), section);
    // As a line in the file, a=b would become key a, [k could look like a header and ;k is a
    // comment. Accepting them would report success for a key that cannot be found again.
    for (const char* key : {"", "a=b", "[k", ";k", "k\n", "k "})
        QVERIFY2(!ini.WriteString("S", key, "v"), key);
    QCOMPARE(ini.Content(), QByteArray("[S]\nk=1\n"));
}

void TestIniFile::saveAndLoad() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/folder/teskar.ini");
    // A file that does not exist yet is no error: the object starts empty and can be filled and
    // saved.
    TIniFile ini(path);
    QVERIFY(ini.ErrorString().isEmpty());
    QVERIFY(!ini.SectionExists("S"));
    QVERIFY(ini.WriteString("S", "k", "v"));
    QVERIFY(ini.Save()); // creates the missing folders
    QCOMPARE(TIniFile(path).ReadString("s", "K", {}), QString("v"));

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    raw.write("[S]\nk=changed\n");
    // Closing flushes the buffered text to disk, so Load sees it. The reload has to replace the
    // value held in memory.
    raw.close();
    QVERIFY(ini.Load());
    QCOMPARE(ini.ReadString("S", "k", {}), QString("changed"));
}

void TestIniFile::unwritableTargetReportsFailure() {
    QTemporaryDir dir;
    QFile file(dir.filePath("plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file as parent folder and a folder as the target itself both fail for root as well,
    // so this part needs no permission check.
    for (const QString& path : {dir.filePath("plain/teskar.ini"), dir.path()}) {
        TIniFile ini(path);
        ini.WriteString("S", "k", "v");
        QVERIFY2(!ini.Save(), qPrintable(path));
        QVERIFY(!ini.ErrorString().isEmpty());
    }

    QVERIFY(QDir(dir.path()).mkdir("ro"));
    const QString ro = dir.filePath("ro");
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    if (!CanWriteInside(ro)) {
        TIniFile ini(ro + "/teskar.ini");
        ini.WriteString("S", "k", "v");
        QVERIFY(!ini.Save());
        QVERIFY(!QFile::exists(ro + "/teskar.ini"));
    }
    // Gives write permission back so that the temporary folder can clear anything left inside.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestIniFile::failedSaveKeepsOldFile_data() {
    QTest::addColumn<bool>("fullVolume");
    QTest::addColumn<int>("valueSize");
    // Twenty values of this size add about 300 bytes, while the next row adds about 20,000. Small
    // output may fail only when it is flushed at the end, large output already while writing, and
    // both have to be reported.
    QTest::newRow("write failure, within one buffer") << false << 10;
    QTest::newRow("write failure, above one buffer") << false << 1000;
    QTest::newRow("full volume") << true << 10;
}

void TestIniFile::failedSaveKeepsOldFile() {
    QFETCH(bool, fullVolume);
    QFETCH(int, valueSize);
    const TSmallVolume volume(64);
    QTemporaryDir dir;
    if (fullVolume && !volume.Mounted())
        QSKIP(qPrintable(volume.Reason()));
    const QString path = fullVolume ? volume.FilePath("teskar.ini") : dir.filePath("teskar.ini");
    QVERIFY(WriteFixture(path, kOriginal));
    // The volume is filled only after the fixture is in place, since there would be no room for it
    // otherwise.
    if (fullVolume)
        volume.Fill();
    TIniFile ini(path);
    for (int i = 0; i < 20; ++i)
        QVERIFY(ini.WriteString("New", QString("k%1").arg(i), QString(valueSize, 'v')));
    bool saved = true;
    {
        // The limit equals the size of the old file, so the longer new content cannot be written
        // in full. On the full volume no limit is set, leaving lack of space as the only fault.
        // The inner block ends the object's life before the checks run.
        const TFileSizeLimit fault(fullVolume ? RLIM_INFINITY : rlim_t(kOriginal.size()));
        saved = ini.Save();
    }
    QVERIFY(!saved);
    QVERIFY(!ini.ErrorString().isEmpty());
    // Beyond reporting the failure, the save has to leave the old file complete, not truncated or
    // half replaced.
    QCOMPARE(FileBytes(path), kOriginal);
}

namespace {

// The encoder writes no byte order mark unless asked to, so the mark is put in front by hand, in
// the matching byte order.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QStringEncoder encode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    return (bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe")) + encode(text);
}

} // namespace

void TestIniFile::utf16KeepsItsEncoding_data() {
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little endian") << false;
    QTest::newRow("big endian") << true;
}

void TestIniFile::utf16KeepsItsEncoding() {
    QFETCH(bool, bigEndian);
    // The musical sign lies outside the 16-bit range and needs a surrogate pair, so the round trip
    // covers pairs as well as accented letters.
    const QString text = "; Ünïcode notes\r\n[View]\r\nLanguage=Deutsch\r\n\r\n"
                         "[Compare]\r\nDirectoryLeft=/home/jürgen/𝄞/\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("teskar.ini");
    QVERIFY(WriteFixture(path, Utf16(text, bigEndian)));
    TIniFile ini(path);
    QVERIFY(ini.ErrorString().isEmpty());
    QCOMPARE(ini.ReadString("view", "language", {}), QString("Deutsch"));
    QCOMPARE(ini.ReadString("Compare", "DirectoryLeft", {}), QString("/home/jürgen/𝄞/"));
    QVERIFY(ini.WriteString("View", "CharSet", "1"));
    QVERIFY(ini.WriteString("OpenFiles", "Item0", "/tmp/größe.txt"));
    // A file name's bytes: UTF-8 fits, a stray byte has no UTF-16 form.
    QCOMPARE(ini.ValueBytes("Compare", "DirectoryLeft"),
             std::optional(QString("/home/jürgen/𝄞/").toUtf8()));
    QVERIFY(!ini.WriteBytes("OpenFiles", "Item1", "/tmp/caf\xe9.txt"));
    QVERIFY(ini.Save());
    const QString expected = "; Ünïcode notes\r\n[View]\r\nLanguage=Deutsch\r\nCharSet=1\r\n\r\n"
                             "[Compare]\r\nDirectoryLeft=/home/jürgen/𝄞/\r\n\r\n"
                             "[OpenFiles]\r\nItem0=/tmp/größe.txt\r\n";
    // Comparing raw bytes also checks the mark, the byte order and the CR LF breaks of added
    // lines. Item1 is absent because its write was refused.
    QCOMPARE(FileBytes(path), Utf16(expected, bigEndian));
    QCOMPARE(TIniFile(path).ReadString("OpenFiles", "Item0", {}), QString("/tmp/größe.txt"));
}

void TestIniFile::brokenUtf16IsUnreadable_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The lengths are explicit because the text contains zero bytes. Here the last line feed has
    // only one of its two bytes.
    QTest::newRow("odd length") << QByteArray("\xff\xfe[\0S\0]\0\n", 9);
    QTest::newRow("lone surrogate") << QByteArray("\xff\xfe[\0S\0]\0\x00\xd8\n\0", 12);
}

// Text that would not come back as it was read is not taken, so it is never
// written back either.
void TestIniFile::brokenUtf16IsUnreadable() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("teskar.ini");
    QVERIFY(WriteFixture(path, bytes));
    TIniFile ini(path);
    QVERIFY(!ini.ErrorString().isEmpty());
    // The header of S is intact in both rows, yet it must not be found: the file is refused as a
    // whole and not read up to the damage.
    QVERIFY(!ini.SectionExists("S"));
}

void TestIniFile::oddFileIsUnreadable_data() {
    QTest::addColumn<QString>("fixture");
    // Opening a fifo for reading normally blocks until a writer appears, so a careless load would
    // hang here instead of failing.
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to an endless device") << "/dev/zero";
    QTest::newRow("link to a random device") << "/dev/urandom";
    QTest::newRow("larger than a settings file") << "large";
}

void TestIniFile::oddFileIsUnreadable() {
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    const QString path = dir.filePath("teskar.ini");
    if (fixture == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fixture == "large") {
        // Eight bytes above the limit. The key stands at the very start, so a load that merely cut
        // the file off would find it and fail the last check.
        QVERIFY(WriteFixture(path, "[S]\nk=v\n" + QByteArray(kMaxSmallFileSize, ';')));
    } else {
        if (!QFile::exists(fixture))
            QSKIP("no such device here");
        QVERIFY(QFile::link(fixture, path));
    }
    TIniFile ini(path);
    // The constructor has already tried to load the file; the explicit Load has to fail in the
    // same way and leave no values behind.
    QVERIFY(!ini.ErrorString().isEmpty());
    QVERIFY(!ini.Load());
    QCOMPARE(ini.Value("S", "k"), std::nullopt);
}

// Starts without a GUI application, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
