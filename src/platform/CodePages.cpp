#include "CodePages.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One byte's decoding, pre-encoded as UTF-8 so the hot loop only copies.
struct TUtf8Char {
    char Bytes[4];
    unsigned char Length;
};
using TByteTable = std::array<TUtf8Char, 256>;

TUtf8Char EncodeUtf8(char32_t c) {
    TUtf8Char out{};
    if (c < 0x80) {
        out.Bytes[0] = char(c);
        out.Length = 1;
    } else if (c < 0x800) {
        out.Bytes[0] = char(0xC0 | (c >> 6));
        out.Bytes[1] = char(0x80 | (c & 0x3F));
        out.Length = 2;
    } else if (c < 0x10000) {
        out.Bytes[0] = char(0xE0 | (c >> 12));
        out.Bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
        out.Bytes[2] = char(0x80 | (c & 0x3F));
        out.Length = 3;
    } else {
        out.Bytes[0] = char(0xF0 | (c >> 18));
        out.Bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
        out.Bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
        out.Bytes[3] = char(0x80 | (c & 0x3F));
        out.Length = 4;
    }
    return out;
}

// glibc knows every code page we pair; a byte it rejects is undefined there.
std::array<char32_t, 256> BuildCodePointTable(int codePage) {
    std::array<char32_t, 256> table;
    for (int b = 0; b < 0x80; ++b)
        table[b] = char32_t(b);
    for (int b = 0x80; b < 0x100; ++b)
        table[b] = kReplacement;
    const std::string name = "CP" + std::to_string(codePage);
    const iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == iconv_t(-1)) // NOLINT(performance-no-int-to-ptr): iconv_open's own failure value
        return table;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    for (int b = 0; b < 0x100; ++b) {
        char in = char(b);
        unsigned char out[8] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0 &&
            outLeft == sizeof out - 4) {
            table[b] = char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 |
                       char32_t(out[3]) << 24;
        }
    }
    return table;
}

struct TCodePageTables {
    std::array<char32_t, 256> CodePoints;
    TByteTable Utf8;
};

TCodePageTables BuildTables(int codePage) {
    TCodePageTables tables;
    tables.CodePoints = BuildCodePointTable(codePage);
    for (int b = 0; b < 256; ++b)
        tables.Utf8[b] = EncodeUtf8(tables.CodePoints[b]);
    return tables;
}

constexpr std::array<int, 11> kPairedPages = {437,  737,  850,  852,  857, 866,
                                              1250, 1251, 1252, 1253, 1254};

// The paired pages' tables, built together on first use (about a millisecond)
// and only read after that.
const TCodePageTables* PairedTables(int codePage) {
    static const auto kTables = [] {
        std::array<TCodePageTables, kPairedPages.size()> tables;
        for (std::size_t i = 0; i < kPairedPages.size(); ++i)
            tables[i] = BuildTables(kPairedPages[i]);
        return tables;
    }();
    for (std::size_t i = 0; i < kPairedPages.size(); ++i) {
        if (kPairedPages[i] == codePage)
            return &kTables[i];
    }
    return nullptr;
}

// A paired page's tables are shared; any other page's are built into `own`
// for this one call.
const TCodePageTables& TablesFor(int codePage, std::optional<TCodePageTables>& own) {
    if (const TCodePageTables* shared = PairedTables(codePage))
        return *shared;
    return own.emplace(BuildTables(codePage));
}

void AppendByte(std::string& out, const TByteTable& table, unsigned char b) {
    const TUtf8Char& c = table[b];
    out.append(c.Bytes, c.Length);
}

constexpr std::string_view kTabSpaces = "        ";

// First position from i on that holds a tab or a byte above 0x7F; eight
// bytes at a time, since most text is plain ASCII.
std::size_t PlainAsciiEnd(const unsigned char* s, std::size_t i, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        const std::uint64_t t = w ^ (kOnes * '\t');
        if (((w | ((t - kOnes) & ~t)) & kHigh) != 0)
            break;
        i += 8;
    }
    while (i < n && s[i] < 0x80 && s[i] != '\t')
        ++i;
    return i;
}

} // namespace

int Utf8SequenceLength(const unsigned char* s, std::size_t n) {
    if (n == 0)
        return 0;
    const unsigned char b0 = s[0];
    if (b0 < 0x80)
        return 1;
    int length;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (b0 == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (n < std::size_t(length) || s[1] < lo || s[1] > hi)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

std::size_t Utf8ValidPrefix(const unsigned char* data, std::size_t size) {
    std::size_t end = 0;
    while (end < size) {
        const int len = Utf8SequenceLength(data + end, size - end);
        if (len == 0)
            break;
        end += std::size_t(len);
    }
    return end;
}

void AppendDisplayLine(std::string& utf8Out, std::string_view rawLine, bool oem,
                       const TCodePagePair& pair) {
    const auto* s = reinterpret_cast<const unsigned char*>(rawLine.data());
    const std::size_t n = rawLine.size();
    std::optional<TCodePageTables> own;
    const TByteTable& table = TablesFor(oem ? pair.Oem : pair.Ansi, own).Utf8;
    if (utf8Out.capacity() - utf8Out.size() < n)
        utf8Out.reserve(std::max(utf8Out.size() + n, 2 * utf8Out.capacity()));
    std::size_t i = 0;
    while (i < n) {
        // Copy the longest run of plain ASCII in one go.
        std::size_t run = PlainAsciiEnd(s, i, n);
        if (run > i) {
            utf8Out.append(rawLine.data() + i, run - i);
            i = run;
            if (i == n)
                break;
        }
        // With the coding switch on every byte goes through the OEM table; off, a
        // valid UTF-8 sequence stays whole and any other byte takes the ANSI table.
        const unsigned char b = s[i];
        if (b == '\t') {
            utf8Out.append(kTabSpaces);
            ++i;
        } else if (const int len = oem ? 0 : Utf8SequenceLength(s + i, n - i); len > 0) {
            utf8Out.append(rawLine.data() + i, std::size_t(len));
            i += std::size_t(len);
        } else {
            AppendByte(utf8Out, table, b);
            ++i;
        }
    }
}

char32_t DecodeCodePageByte(int codePage, unsigned char byte) {
    std::optional<TCodePageTables> own;
    return TablesFor(codePage, own).CodePoints[byte];
}

QString DecodeLegacy(const QByteArray& bytes, const TCodePagePair& pair) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const std::size_t n = std::size_t(bytes.size());
    bool valid = true;
    for (std::size_t i = 0; i < n && valid;) {
        const int len = Utf8SequenceLength(s + i, n - i);
        valid = len > 0;
        i += std::size_t(len);
    }
    if (valid) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1); // editors like to prepend a byte order mark
        return text;
    }
    std::optional<TCodePageTables> own;
    const auto& table = TablesFor(pair.Ansi, own).CodePoints;
    QString out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < n; ++i)
        out.append(QChar(char16_t(table[s[i]]))); // every single-byte code page stays in the BMP
    return out;
}

TCodePagePair CodePagePairForLocale(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
        return {866, 1251};
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
        return {852, 1250};
    case QLocale::Greek:
        return {737, 1253};
    case QLocale::Turkish:
        return {857, 1254};
    case QLocale::German:
    case QLocale::French:
    case QLocale::Italian:
    case QLocale::Spanish:
    case QLocale::Portuguese:
    case QLocale::Dutch:
    case QLocale::Danish:
    case QLocale::Swedish:
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
    case QLocale::Finnish:
    case QLocale::Icelandic:
    case QLocale::Faroese:
    case QLocale::Catalan:
    case QLocale::Basque:
    case QLocale::Galician:
    case QLocale::Irish:
    case QLocale::Luxembourgish:
    case QLocale::Afrikaans:
        return {850, 1252};
    case QLocale::English:
        // US English keeps the original PC code page; British English and
        // the others of Europe use the Western European one.
        switch (locale.territory()) {
        case QLocale::UnitedKingdom:
        case QLocale::Ireland:
        case QLocale::Malta:
            return {850, 1252};
        default:
            return {437, 1252};
        }
    default:
        return {437, 1252};
    }
}

TCodePagePair SystemCodePagePair() {
    static const TCodePagePair kPair = CodePagePairForLocale(QLocale::system());
    return kPair;
}
