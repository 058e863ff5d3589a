#pragma once

#include <optional>

#include <QFlags>
#include <QString>

enum class TFontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Colours are 32-bit values: $00BBGGRR for a plain colour, $80000000 plus an
// index for a desktop system colour.
constexpr quint32 kClWindowText = 0x80000008;

// A pane font as the settings store it.
struct TFontSpec {
    QString Name = QStringLiteral("Courier New");
    int Size = 9; // points
    TFontStyles Styles;
    int Pitch = 0; // 0 default, 1 variable, 2 fixed
    quint32 Color = kClWindowText;
    int Charset = 1; // 1 = default, 204 = Cyrillic, ...
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// "name,size,styles,pitch,colour,charset", e.g. "Courier New,9,,0,clWindowText,1".
QString FormatFontString(const TFontSpec& font);
// Applies a font string onto a font: fields end at "," or ";" and are
// trimmed; a string with fewer fields changes only those it has; an empty
// name, or a size, pitch or charset that is not an integer, keeps the current
// value (a size must also be positive); styles come from the letters B, I, U,
// S in any case and order. A colour that is neither a name nor an integer
// stops there: the fields before it stay applied, the charset is untouched.
void ApplyFontString(const QString& text, TFontSpec& font);

// A colour's name when it has one, else "$" and eight upper-case hex digits.
QString ColorToText(quint32 color);
// A colour name (any case), or an integer (decimal, or hexadecimal after "$").
std::optional<quint32> ColorFromText(QStringView text);
