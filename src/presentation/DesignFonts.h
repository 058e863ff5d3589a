#pragma once

#include <QString>

// The families the window, its dialogs and the panes were laid out in.
namespace DesignFonts {

inline QString Ui() {
    return QStringLiteral("MS Sans Serif");
}
// What Ui is drawn with here; fontconfig knows a stand-in for the others.
inline QString UiStandIn() {
    return QStringLiteral("Liberation Sans");
}
inline QString Pane() {
    return QStringLiteral("Courier New");
}

} // namespace DesignFonts
