#pragma once

#include <QIcon>
#include <QPixmap>

// The gutter images of the panes (the image list ilBM): 0 difference mark,
// 1 filler mark, 2 the same sign plain (unused by the comparison).
inline constexpr int kMarkImageCount = 3;
inline constexpr int kMarkImageSize = 16;

// An empty pixmap for an index outside 0..kMarkImageCount-1.
QPixmap MarkImage(int index);
// Drawn at `scale` device pixels a unit, with that device pixel ratio, so it
// shows kMarkImageSize units wide and sharp on a screen of that scale.
QImage MarkImageRgba(int index, qreal scale = 1.0);

// Two pages side by side, drawn at the usual icon sizes when first shown.
QIcon ProgramIcon();
// The program icon of the application object, which every window shows:
// made on the first call, shared by all later ones, so each size of it is
// drawn once however many windows show it.
QIcon ApplicationIcon();
QPixmap ProgramPixmap(int size);
