#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include "ValueForms.h"

// Bounds read back from a store, made to fit the screens: the window goes onto
// the screen it overlaps most (the primary one when it overlaps none), no
// larger than that screen's available area and wholly inside it. Bounds that
// fit already come back unchanged. frame is what the window adds around its
// client area (window frame, menu bar); the result's Left and Top place the
// outer window. Computed in 64 bits, so no stored value can overflow.
TWindowBounds FitWindowBounds(const TWindowBounds& stored, QSize frame,
                              const QList<QRect>& availableAreas, const QRect& primaryArea);
