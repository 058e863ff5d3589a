/*
 * Draws the grid's pictures in code at a requested screen scale. Picture prepares the canvas and
 * cuts out the background, while each public function supplies only its size, key colour and
 * drawing steps in unscaled units.
 */
#include "FileListIcons.h"

#include <functional>

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace {

// Drawn unsmoothed at the device's own pixels, so that no blend of the
// transparent colour is left at the edges.
QPixmap Picture(QSize size, qreal scale, const QColor& transparent,
                const std::function<void(QPainter&)>& draw) {
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    // Set before painting so that the callbacks' coordinates stay in units: at scale 1.5 an 18 x
    // 16 picture has 27 x 24 pixels.
    image.setDevicePixelRatio(scale);
    image.fill(transparent);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        draw(painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Every pixel of exactly this colour turns transparent, so no drawing may use it as a visible
    // colour.
    pixmap.setMask(pixmap.createMaskFromColor(transparent, Qt::MaskInColor));
    return pixmap;
}

} // namespace

QPixmap FolderIcon(qreal scale) {
    return Picture({18, 16}, scale, kIconTransparent, [](QPainter& p) {
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(255, 210, 60));
        p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {8, 5}, {15, 5}, {15, 13}, {1, 13}}));
        p.setPen(QColor(255, 240, 160));
        p.drawLine(2, 6, 14, 6);
    });
}

QPixmap FileIcon(qreal scale) {
    return Picture({18, 16}, scale, kIconTransparent, [](QPainter& p) {
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {14, 5}, {14, 14}, {3, 14}}));
        p.drawPolyline(QPolygon({{10, 1}, {10, 5}, {14, 5}}));
    });
}

QPixmap SortArrow(bool ascending, qreal scale) {
    return Picture({13, 13}, scale, kArrowTransparent, [ascending](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // The tip points up for ascending order and down for reverse.
        if (ascending)
            p.drawPolygon(QPolygon({{6, 2}, {11, 10}, {1, 10}}));
        else
            p.drawPolygon(QPolygon({{1, 2}, {11, 2}, {6, 10}}));
    });
}
