#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// Every stored value is text. Integers are written in decimal and read in
// decimal or in hexadecimal after "0x", "0X" or "$"; booleans are the
// integers 0 and 1 (any other number reads as true).
QString FormatInteger(int value);
std::optional<int> ParseInteger(QStringView text);
QString FormatBool(bool value);
bool ParseBool(QStringView text, bool defaultValue);

// Main window position and client size, in pixels.
struct TWindowBounds {
    int Left = 0;
    int Top = 0;
    int Width = 600;
    int Height = 440;
    friend bool operator==(const TWindowBounds&, const TWindowBounds&) = default;
};

// "left,top,width,height".
QString FormatMainWindow(const TWindowBounds& bounds);
// Applies the comma-separated words one by one (runs of commas are one
// separator, leading commas skipped): left, top, width, height. The first
// missing or non-integer word ends it; the values before it stay applied.
void ApplyMainWindowWords(const QString& text, TWindowBounds& bounds);
