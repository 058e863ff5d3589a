/*
 * Classifies the bytes beyond ASCII in a list of lines and turns the result, or a line break kind,
 * into text for the user. EncodingName needs the same `oem` flag that ReadEncoding was given, or
 * it names the other code page.
 */
#include "TextFormat.h"

TTextEncoding ReadEncoding(const TLineList& lines, bool oem) {
    bool utf8 = false;
    bool codePage = false;
    for (int32_t i = 0; i < lines.Count() && !(utf8 && codePage); ++i) {
        const std::string_view line = lines[i];
        const auto* data = reinterpret_cast<const unsigned char*>(line.data());
        size_t at = 0;
        while (at < line.size()) {
            if (data[at] < 0x80) {
                ++at;
                continue;
            }
            // One such byte settles the line; `utf8` stays false in this mode, so Mixed cannot
            // result.
            if (oem) {
                codePage = true;
                break;
            }
            const int length = Utf8SequenceLength(data + at, line.size() - at);
            // A valid sequence is skipped whole, anything else by one byte: C3 A9 E9 at a line's
            // end sets `utf8`, then `codePage`, giving Mixed.
            if (length > 1) {
                utf8 = true;
                at += size_t(length);
            } else {
                codePage = true;
                ++at;
            }
        }
    }
    if (utf8 && codePage)
        return TTextEncoding::Mixed;
    if (utf8)
        return TTextEncoding::Utf8;
    return codePage ? TTextEncoding::CodePage : TTextEncoding::None;
}

QString LineBreakName(TLineBreak lineBreak) {
    switch (lineBreak) {
    case TLineBreak::CrLf:
        return QStringLiteral("CR LF");
    case TLineBreak::Lf:
        return QStringLiteral("LF");
    case TLineBreak::Cr:
        return QStringLiteral("CR");
    }
    return {};
}

QString EncodingName(TTextEncoding encoding, bool oem, const TCodePagePair& pair) {
    const QString page = QStringLiteral("code page %1").arg(oem ? pair.Oem : pair.Ansi);
    switch (encoding) {
    case TTextEncoding::None:
        return QStringLiteral("ASCII");
    case TTextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TTextEncoding::CodePage:
        return page;
    case TTextEncoding::Mixed:
        return QStringLiteral("UTF-8 and ") + page;
    }
    return {};
}
