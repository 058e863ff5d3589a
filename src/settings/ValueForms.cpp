/*
 * Turns integers, booleans and window bounds into stored text and back, with unreadable text
 * leaving a default or the earlier value in place.
 */
#include "ValueForms.h"

#include <QStringList>

#include "IniFile.h"

QString FormatInteger(int value) {
    return QString::number(value);
}

std::optional<int> ParseInteger(QStringView text) {
    return ParseProfileInteger(text);
}

QString FormatBool(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool ParseBool(QStringView text, bool defaultValue) {
    // Text that is no integer gives the default, while "2" gives true.
    return ParseInteger(text).value_or(defaultValue ? 1 : 0) != 0;
}

QString FormatMainWindow(const TWindowBounds& b) {
    return QStringLiteral("%1,%2,%3,%4").arg(b.Left).arg(b.Top).arg(b.Width).arg(b.Height);
}

void ApplyMainWindowWords(const QString& text, TWindowBounds& bounds) {
    // The order must match FormatMainWindow. "10,20,x,400" sets Left and Top and leaves Width and
    // Height.
    int* const targets[] = {&bounds.Left, &bounds.Top, &bounds.Width, &bounds.Height};
    const QStringList words = text.split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < 4; ++i) {
        if (i >= words.size())
            return;
        const std::optional<int> value = ParseInteger(words[i]);
        if (!value)
            return;
        *targets[i] = *value;
    }
}
