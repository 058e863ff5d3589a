/*
 * Turns a font into one line of settings text and back, with colours written as names where the
 * table has one. FormatFontString and ApplyFontString mirror each other: both rely on the same
 * field order and on kStyleLetters, so a change to the order has to be made on both sides.
 * ApplyFontString edits the caller's font field by field from the left, which lets a short or
 * partly unreadable string overlay the values already there. Colours go through ColorToText and
 * ColorFromText, which scan kNamedColors from the top.
 */
#include "FontString.h"

#include <array>

#include <QRegularExpression>
#include <QStringList>

#include "ValueForms.h"

namespace {

struct TNamedColor {
    const char* Name;
    quint32 Value;
};

// The scan stops at the first match, so a second name for a value already listed would be read but
// not written.
constexpr std::array<TNamedColor, 41> kNamedColors = {{
    {"clBlack", 0x00000000},         {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},         {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},          {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},          {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},        {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},          {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},          {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},          {"clWhite", 0x00FFFFFF},
    {"clScrollBar", 0x80000000},     {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},          {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},   {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},  {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},  {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},     {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},       {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},  {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},       {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
}};

constexpr std::array<std::pair<char, TFontStyle>, 4> kStyleLetters = {{
    {'B', TFontStyle::Bold},
    {'I', TFontStyle::Italic},
    {'U', TFontStyle::Underline},
    {'S', TFontStyle::StrikeOut},
}};

} // namespace

QString ColorToText(quint32 color) {
    for (const TNamedColor& c : kNamedColors) {
        if (c.Value == color)
            return QString::fromLatin1(c.Name);
    }
    // QString::arg gives lower-case hex digits, hence toUpper: 0x00123ABC becomes "$00123ABC".
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> ColorFromText(QStringView text) {
    for (const TNamedColor& c : kNamedColors) {
        if (text.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0)
            return c.Value;
    }
    // Names come first. The cast keeps the bit pattern, so the integer -2147483640 is 0x80000008,
    // clWindowText.
    if (const std::optional<int> value = ParseInteger(text))
        return quint32(*value);
    return std::nullopt;
}

QString FormatFontString(const TFontSpec& font) {
    QString styles;
    // Bold with underline gives "BU"; no style gives an empty field, which still holds its place
    // so that the pitch stays fourth.
    for (const auto& [letter, style] : kStyleLetters) {
        if (font.Styles.testFlag(style))
            styles += QLatin1Char(letter);
    }
    // Joined, not formatted: a face name may hold "%1" and the like.
    return QStringList{font.Name,
                       QString::number(font.Size),
                       styles,
                       QString::number(font.Pitch),
                       ColorToText(font.Color),
                       QString::number(font.Charset)}
        .join(QLatin1Char(','));
}

void ApplyFontString(const QString& text, TFontSpec& font) {
    QStringList fields;
    // split keeps empty parts, so "Courier New,9,,0" yields four fields with the pitch at index 3.
    for (const QString& field : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        fields.append(field.trimmed());
    const auto has = [&](int n) { return fields.size() >= n; };

    if (has(1) && !fields[0].isEmpty())
        font.Name = fields[0];
    if (has(2)) {
        const std::optional<int> size = ParseInteger(fields[1]);
        if (size && *size > 0) // a zero or negative size would make the pane unreadable
            font.Size = *size;
    }
    if (has(3)) {
        // Starts from no styles, so the field replaces the old set: "bu" gives bold and underline,
        // an empty field clears them all.
        TFontStyles styles;
        for (const auto& [letter, style] : kStyleLetters) {
            if (fields[2].contains(QLatin1Char(letter), Qt::CaseInsensitive))
                styles |= style;
        }
        font.Styles = styles;
    }
    if (has(4))
        font.Pitch = ParseInteger(fields[3]).value_or(font.Pitch);
    if (has(5)) {
        const std::optional<quint32> color = ColorFromText(fields[4]);
        if (!color)
            return;
        font.Color = *color;
    }
    if (has(6))
        font.Charset = ParseInteger(fields[5]).value_or(font.Charset);
}
