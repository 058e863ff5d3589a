#pragma once

#include <QColor>
#include <QString>

// How the program names itself in its caption, splash screen and About box.
namespace Product {

inline QString Name() {
    return QStringLiteral("Quorvane");
}
inline QString Title() {
    return QStringLiteral("Quorvane 1.0");
}
inline QString VersionText() {
    return QStringLiteral("Version 1.0");
}
// The name is drawn large in this family and colour.
inline QString NameFamily() {
    return QStringLiteral("Arial");
}
inline constexpr QColor kNameColour(0, 0, 128);

} // namespace Product
