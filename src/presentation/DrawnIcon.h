#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <functional>

// Draws a picture square, the given number of device pixels wide.
using TPictureRenderer = std::function<QPixmap(int pixels)>;

// An icon whose pictures are drawn when a size is first asked for, at exactly
// that many device pixels, and kept: each size is drawn once, nothing is drawn
// before the icon is shown, and every scale gets a picture of its own rather
// than a resampled one. sizes are what the icon reports as available.
QIcon DrawnIcon(TPictureRenderer render, QList<QSize> sizes);
