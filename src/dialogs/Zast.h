#pragma once

#include <QSplashScreen>

// The start-up window (TZast): program icon, name and version on a raised
// panel, shown while the main window is built.
class TZast : public QSplashScreen {
    Q_OBJECT
public:
    explicit TZast(QScreen* screen = nullptr);

    // Shows the window and lets it paint before the event loop runs.
    void ShowNow();

    static QPixmap Picture();
};
