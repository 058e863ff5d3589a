#pragma once

#include <QPixmap>

// The grid's pictures, drawn on their transparent colour (lime green for the
// 18 x 16 icons, silver for the 13 x 13 arrows) and masked by it, so the
// cell's background shows where that colour was. `scale` is the screen's:
// the picture has that many device pixels a unit and that pixel ratio.
QPixmap FolderIcon(qreal scale = 1.0);
QPixmap FileIcon(qreal scale = 1.0);
QPixmap SortArrow(bool ascending, qreal scale = 1.0);

inline const QColor kIconTransparent{0, 255, 0};
inline const QColor kArrowTransparent{192, 192, 192};
