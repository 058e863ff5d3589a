/*
 * Paints the start-up picture in code and shows it as a centred, frameless splash screen. The
 * constructor passes Picture() to the base class, which works because Picture is static and needs
 * no finished object. It does need the QApplication, for palette, font and screen. ShowNow then
 * forces the window onto the screen without waiting for the main event loop.
 */
#include "Zast.h"

#include "MarkImages.h"
#include "Product.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace {

constexpr QSize kWindowSize(287, 174);
constexpr int kBevelWidth = 2;
constexpr QRect kIconGeometry(24, 71, 32, 32);
// QRect::right() is the last column inside the rectangle, here 55, hence the + 1; the text starts
// 12 pixels after the icon, at 68.
constexpr int kTextLeft = kIconGeometry.right() + 1 + 12;
constexpr int kNamePixels = 21;

} // namespace

QPixmap TZast::Picture() {
    // Drawn at the screen's own scale, so that it is sharp at 200 % as well.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels, 574 x 348 at scale 2; setting the ratio lets all
    // drawing below use logical coordinates.
    QPixmap picture(kWindowSize * scale);
    picture.setDevicePixelRatio(scale);
    const QPalette palette = QApplication::palette();
    picture.fill(palette.color(QPalette::Window));
    QPainter p(&picture);
    qDrawShadePanel(&p, QRect(QPoint(), kWindowSize), palette, false, kBevelWidth);
    p.drawPixmap(kIconGeometry, ApplicationIcon().pixmap(kIconGeometry.size(), scale));

    QFont name(Product::NameFamily());
    name.setStyleHint(QFont::SansSerif);
    name.setPixelSize(kNamePixels);
    name.setBold(true);
    const QFont version = QApplication::font();
    const int nameHeight = QFontMetrics(name).height();
    const int versionHeight = QFontMetrics(version).height();
    const int textWidth = kWindowSize.width() - kBevelWidth - kTextLeft;
    // Centres the two lines as one block: with heights of 24 and 16, the name starts at (174 - 40)
    // / 2 = 67 and the version at 91.
    const int top = (kWindowSize.height() - nameHeight - versionHeight) / 2;

    p.setPen(Product::kNameColour);
    p.setFont(name);
    p.drawText(QRect(kTextLeft, top, textWidth, nameHeight), Qt::AlignCenter, Product::Name());
    p.setPen(palette.color(QPalette::WindowText));
    p.setFont(version);
    p.drawText(QRect(kTextLeft, top + nameHeight, textWidth, versionHeight), Qt::AlignCenter,
               Product::VersionText());
    return picture;
}

TZast::TZast(QScreen* screen) : QSplashScreen(screen, Picture()) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kWindowSize);
    const QScreen* target = screen ? screen : QGuiApplication::primaryScreen();
    if (target) {
        QRect frame(QPoint(), kWindowSize);
        frame.moveCenter(target->geometry().center());
        move(frame.topLeft());
    }
}

void TZast::ShowNow() {
    show();
    raise();
    // repaint() paints immediately, where update() would only queue a paint event.
    repaint();
    // Nothing else runs the event loop yet; without this the window would
    // only appear after the main window is built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
