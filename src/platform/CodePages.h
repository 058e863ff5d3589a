#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QLocale>
#include <QString>

// A legacy DOS ("OEM") code page and the Windows ("ANSI") code page that the
// same locale pairs with it, by code page number (866 / 1251, ...).
struct TCodePagePair {
    int Oem = 437;
    int Ansi = 1252;
    friend bool operator==(const TCodePagePair&, const TCodePagePair&) = default;
};

TCodePagePair CodePagePairForLocale(const QLocale& locale);
// The pair of the user's locale, decided once.
TCodePagePair SystemCodePagePair();

// Appends the display form of one raw line as UTF-8: every tab becomes eight
// spaces; then with oem == false valid UTF-8 passes through and every other
// byte is decoded by the ANSI code page, with oem == true every byte is
// decoded by the OEM code page. No byte is ever dropped: a byte the code page
// leaves undefined shows as U+FFFD.
void AppendDisplayLine(std::string& utf8Out, std::string_view rawLine, bool oem,
                       const TCodePagePair& pair);

// One byte of a code page as Unicode (U+FFFD when undefined or the code page
// is unknown).
char32_t DecodeCodePageByte(int codePage, unsigned char byte);

// UTF-8 when the bytes are valid UTF-8, otherwise the ANSI code page.
QString DecodeLegacy(const QByteArray& bytes, const TCodePagePair& pair);

// Length of the valid UTF-8 sequence starting at data[0] (1..4), or 0 when
// the bytes there do not start one. ASCII counts as a sequence of 1.
int Utf8SequenceLength(const unsigned char* data, std::size_t available);
// Length of the longest prefix of data[0..size) that is valid UTF-8.
std::size_t Utf8ValidPrefix(const unsigned char* data, std::size_t size);
