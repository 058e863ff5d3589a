/*
 * Checks how bytes in old code pages become text: whole lines turned into UTF-8 for display,
 * single bytes looked up in a page, short texts decoded to QString, and a locale matched to its
 * pair of pages. A pair holds an OEM page and an ANSI page, and the oem flag chooses between them
 * for a line. In ANSI mode valid UTF-8 sequences are kept and only the remaining bytes go through
 * the page; in OEM mode every byte does. The data functions supply the rows, and the test of the
 * same name runs once for each.
 */
#include <QTest>

#include "CodePages.h"

namespace {
// The OEM page comes first and the ANSI page second; swapping them would still compile.
const TCodePagePair kWestern{850, 1252};
const TCodePagePair kCyrillic{866, 1251};

// Starts from an empty string and lets AppendDisplayLine add to it, so the result is that one line
// alone.
QByteArray DisplayOf(const QByteArray& raw, bool oem, const TCodePagePair& pair) {
    std::string out;
    AppendDisplayLine(out, std::string_view(raw.constData(), std::size_t(raw.size())), oem, pair);
    return QByteArray::fromStdString(out);
}
} // namespace

class TestCodePages : public QObject {
    Q_OBJECT
private slots:
    void displayLine_data();
    void displayLine();
    void appendsToExistingText();
    void codePageBytes_data();
    void codePageBytes();
    void everyByteDecodes();
    void decodeLegacy();
    void pairForLocale_data();
    void pairForLocale();
};

void TestCodePages::displayLine_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("oem");
    QTest::addColumn<bool>("cyrillic");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("int x = 1;") << false << false << "int x = 1;";
    // Each tab becomes eight spaces wherever it stands. After "ab" a tab stop would have added
    // only six.
    QTest::newRow("tab is eight spaces, not a tab stop")
        << QByteArray("ab\tc\t") << false << false << "ab        c        ";
    QTest::newRow("tab in oem mode") << QByteArray("a\tb") << true << false << "a        b";
    QTest::newRow("control bytes kept")
        << QByteArray("a\x01\x7f") << false << false << QString("a\x01\x7f");
    // Sequences of two, three and four bytes, all kept as they are although the 1252 page is at
    // hand.
    QTest::newRow("valid utf-8 passes") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")
                                        << false << false << QString::fromUtf8("café € 😀");
    QTest::newRow("lone byte by 1252") << QByteArray("caf\xe9") << false << false << "café";
    // The choice is made for each sequence, not for the whole line: C3 A9 is valid UTF-8 for é,
    // and the lone E9 after it is é by 1252.
    QTest::newRow("utf-8 and 1252 mixed") << QByteArray("\xc3\xa9\xe9") << false << false << "éé";
    // E2 82 begins a three-byte sequence that never ends, so each byte is looked up by itself: E2
    // gives U+00E2 and 82 gives U+201A.
    QTest::newRow("truncated sequence at end")
        << QByteArray("x\xe2\x82") << false << false << QString("x\u00e2\u201a");
    // C0 80 would be a two-byte spelling of zero, which UTF-8 forbids, so both bytes go through
    // the page.
    QTest::newRow("overlong form is not utf-8")
        << QByteArray("\xc0\x80") << false << false << QString("\u00c0\u20ac");
    QTest::newRow("surrogate is not utf-8")
        << QByteArray("\xed\xa0\x80") << false << false << QString("\u00ed\u00a0\u20ac");
    // The four bytes fall back one by one. 90 has no character in 1252 and becomes U+FFFD, while
    // F4 and the two 80s have one.
    QTest::newRow("above U+10FFFF is not utf-8")
        << QByteArray("\xf4\x90\x80\x80") << false << false << QString("\u00f4\uFFFD\u20ac\u20ac");
    QTest::newRow("undefined 1252 byte kept as replacement")
        << QByteArray("a\x81z") << false << false << QString("a\uFFFDz");
    QTest::newRow("lone byte by 1251")
        << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << false << true << QString::fromUtf8("Привет");
    QTest::newRow("oem 866") << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2 \xb0") << true << true
                             << QString::fromUtf8("Привет ░");
    // The bytes C3 A9 would be é in UTF-8, but in OEM mode they are two characters of page 866.
    QTest::newRow("oem ignores utf-8")
        << QByteArray("\xc3\xa9") << true << true << QString::fromUtf8("├й");
    QTest::newRow("oem 850") << QByteArray("\x80\x82") << true << false << "Çé";
}

void TestCodePages::displayLine() {
    QFETCH(QByteArray, raw);
    QFETCH(bool, oem);
    QFETCH(bool, cyrillic);
    QFETCH(QString, shown);
    QCOMPARE(DisplayOf(raw, oem, cyrillic ? kCyrillic : kWestern), shown.toUtf8());
}

void TestCodePages::appendsToExistingText() {
    std::string out = "line1\r\n";
    // Only the new bytes are converted; the text already in the string, line end included, must
    // stay untouched.
    AppendDisplayLine(out, "\xe9\t!", false, kWestern);
    QCOMPARE(QByteArray::fromStdString(out), QString("line1\r\né        !").toUtf8());
}

void TestCodePages::codePageBytes_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("expected");
    QTest::newRow("437 80") << 437 << 0x80 << 0x00C7u;
    QTest::newRow("437 E1") << 437 << 0xE1 << 0x00DFu;
    QTest::newRow("737 80") << 737 << 0x80 << 0x0391u;
    QTest::newRow("850 D5") << 850 << 0xD5 << 0x0131u;
    QTest::newRow("852 E6") << 852 << 0xE6 << 0x0160u;
    QTest::newRow("857 A6") << 857 << 0xA6 << 0x011Eu;
    QTest::newRow("866 F0") << 866 << 0xF0 << 0x0401u;
    QTest::newRow("1250 8A") << 1250 << 0x8A << 0x0160u;
    QTest::newRow("1251 FF") << 1251 << 0xFF << 0x044Fu;
    QTest::newRow("1252 80") << 1252 << 0x80 << 0x20ACu;
    QTest::newRow("1253 C1") << 1253 << 0xC1 << 0x0391u;
    QTest::newRow("1253 AA undefined") << 1253 << 0xAA << 0xFFFDu;
    QTest::newRow("1254 D0") << 1254 << 0xD0 << 0x011Eu;
    // An unknown page is no error: bytes above ASCII give U+FFFD, and ASCII bytes still give
    // themselves.
    QTest::newRow("unknown page") << 99999 << 0xC0 << 0xFFFDu;
    QTest::newRow("unknown page ascii") << 99999 << 0x41 << 0x41u;
}

void TestCodePages::codePageBytes() {
    QFETCH(int, codePage);
    QFETCH(int, byte);
    QFETCH(uint, expected);
    QCOMPARE(uint(DecodeCodePageByte(codePage, static_cast<unsigned char>(byte))), expected);
}

void TestCodePages::everyByteDecodes() {
    // Each byte of every paired page shows as exactly one character: nothing is
    // dropped, ASCII stays ASCII, and a line keeps its length in characters.
    QByteArray all;
    // Starts at 1, so the zero byte is left out and 255 bytes remain.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    for (int page : {437, 737, 850, 852, 857, 866, 1250, 1251, 1252, 1253, 1254}) {
        // The same page fills both places, so OEM mode can be used for the ANSI pages too. That
        // mode matters: otherwise neighbouring high bytes could be read together as UTF-8.
        const TCodePagePair pair{page, page};
        const QString shown = QString::fromUtf8(DisplayOf(all, true, pair));
        // 254 bytes give one character each and the tab gives eight, 262 in all. The size counts
        // UTF-16 units, so each character must also fit in a single one.
        QCOMPARE(shown.size(), 255 + 7); // the tab widens by seven
        for (int b = 1; b < 128; ++b)
            QCOMPARE(DecodeCodePageByte(page, static_cast<unsigned char>(b)), char32_t(b));
    }
}

void TestCodePages::decodeLegacy() {
    QCOMPARE(DecodeLegacy("Fichier \xc3\xa9", kWestern), QString("Fichier é"));
    // A leading UTF-8 byte order mark is removed and does not show up in the text.
    QCOMPARE(DecodeLegacy("\xef\xbb\xbf[Menu]", kWestern), QString("[Menu]"));
    // D4 is followed by E0, which cannot continue a UTF-8 sequence, so the bytes are read by the
    // pair's ANSI page, 1251.
    QCOMPARE(DecodeLegacy("\xd4\xe0\xe9\xeb", kCyrillic), QString::fromUtf8("Файл"));
    QCOMPARE(DecodeLegacy("caf\xe9", kWestern), QString("café"));
    QCOMPARE(DecodeLegacy({}, kWestern), QString());
}

void TestCodePages::pairForLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("oem");
    QTest::addColumn<int>("ansi");
    for (const char* name : {"ru_RU", "uk_UA", "be_BY"})
        QTest::newRow(name) << name << 866 << 1251;
    for (const char* name : {"pl_PL", "cs_CZ", "sk_SK", "hu_HU", "sl_SI", "hr_HR"})
        QTest::newRow(name) << name << 852 << 1250;
    QTest::newRow("el_GR") << "el_GR" << 737 << 1253;
    QTest::newRow("tr_TR") << "tr_TR" << 857 << 1254;
    for (const char* name : {"de_DE", "fr_FR", "it_IT", "es_ES", "sv_SE", "en_GB"})
        QTest::newRow(name) << name << 850 << 1252;
    // Locales with no closer match, Japanese and Chinese among them, get 437 with 1252. The region
    // counts as well as the language: en_GB above gets 850.
    for (const char* name : {"en_US", "C", "ja_JP", "zh_CN"})
        QTest::newRow(name) << name << 437 << 1252;
}

void TestCodePages::pairForLocale() {
    QFETCH(QString, locale);
    QFETCH(int, oem);
    QFETCH(int, ansi);
    // The outer parentheses are needed: without them the preprocessor would take the comma inside
    // the braces as one between macro arguments.
    QCOMPARE(CodePagePairForLocale(QLocale(locale)), (TCodePagePair{oem, ansi}));
}

// Only a core application is created, so these tests need no display.
QTEST_GUILESS_MAIN(TestCodePages)
#include "test_codepages.moc"
