/*
 * Draws the gutter marks and the program icon with QPainter, from shapes given in code rather than
 * image files. A mark goes through MarkImageRgba, which checks the index, prepares a transparent
 * image of the wanted density and picks the drawing routine; MarkImage wraps the same result at
 * scale 1 as a pixmap. The program icon passes ProgramPixmap as the drawing function, and
 * ApplicationIcon keeps the finished icon in the application object.
 */
#include "MarkImages.h"

#include "DrawnIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The fill is needed because a new QImage has uninitialised pixels, and the drawings leave parts
// of it uncovered.
QImage NewImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void DrawWarning(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(8.0, 1.0);
    triangle.lineTo(15.0, 14.5);
    triangle.lineTo(1.0, 14.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(128, 0, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(224, 32, 32));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.2, 5.0, 1.6, 5.2));
    p.drawEllipse(QPointF(8.0, 12.2), 0.95, 0.95);
}

void DrawNoEntrySign(QPainter& p, bool chequered) {
    const QRectF disc(1.0, 1.0, 14.0, 14.0);
    const QColor yellow(255, 224, 0);
    QPainterPath circle;
    circle.addEllipse(disc);
    if (chequered) {
        p.save();
        p.setClipPath(circle);
        p.fillRect(disc, Qt::white);
        // Squares of 2 by 2 units, shifted by two on every other band: y = 0 starts at x = 0, 4,
        // 8, 12 and y = 2 at x = 2, 6, 10, 14.
        for (int y = 0; y < kMarkImageSize; y += 2)
            for (int x = (y / 2) % 2 * 2; x < kMarkImageSize; x += 4)
                p.fillRect(QRectF(x, y, 2, 2), yellow);
        // Lifts the clip before the outline is drawn, or the outer half of its stroke would be cut
        // off.
        p.restore();
    } else {
        p.fillPath(circle, yellow);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(160, 128, 0), 1.2));
    p.drawEllipse(disc);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.0, 5.0), QPointF(11.0, 11.0));
    p.drawLine(QPointF(11.0, 5.0), QPointF(5.0, 11.0));
}

} // namespace

QImage MarkImageRgba(int index, qreal scale) {
    if (index < 0 || index >= kMarkImageCount || scale <= 0)
        return {};
    // Rounded up so a fractional scale loses no edge: 1.25 gives 20 pixels, 1.1 gives 18. The
    // ratio set next lets the drawing code keep its 16-unit coordinates at any scale.
    QImage image = NewImage(int(std::ceil(kMarkImageSize * scale)));
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 0)
        DrawWarning(p);
    else
        DrawNoEntrySign(p, index == 1);
    p.end();
    return image;
}

QPixmap MarkImage(int index) {
    const QImage image = MarkImageRgba(index);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap ProgramPixmap(int size) {
    QImage image = NewImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a 64-unit grid.
    p.scale(size / 64.0, size / 64.0);
    const QColor rule(150, 160, 175);
    const QColor changedLeft(226, 80, 70);
    const QColor changedRight(60, 160, 90);
    for (int page = 0; page < 2; ++page) {
        const qreal left = page == 0 ? 3.0 : 34.0;
        const QRectF sheet(left, 6.0, 27.0, 52.0);
        p.setPen(QPen(QColor(40, 60, 110), 2.0));
        p.setBrush(Qt::white);
        p.drawRoundedRect(sheet, 3.0, 3.0);
        p.setPen(Qt::NoPen);
        static constexpr qreal kWidths[] = {19, 14, 17, 19, 12, 16, 18};
        for (int line = 0; line < 7; ++line) {
            const bool changed = line == 3 || line == 4;
            p.setBrush(changed ? (page == 0 ? changedLeft : changedRight) : rule);
            const qreal width = changed && page == 1 ? kWidths[6 - line] : kWidths[line];
            p.drawRoundedRect(QRectF(left + 4.0, 13.0 + line * 6.2, width, 3.0), 1.2, 1.2);
        }
    }
    p.end();
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
    QList<QSize> sizes;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        sizes << QSize(size, size);
    return DrawnIcon(ProgramPixmap, sizes);
}

// An icon the application already has is kept. Needs a living QGuiApplication.
QIcon ApplicationIcon() {
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(ProgramIcon());
    return QGuiApplication::windowIcon();
}
