/*
 * Fits stored window bounds onto a screen by handling the horizontal and vertical extents as
 * separate spans. The frame is added to the client size first, so the whole outer window is
 * placed, and taken off again at the end.
 */
#include "WindowBounds.h"

#include <algorithm>

namespace {

struct TSpan {
    qint64 Start;
    qint64 Length;
};

qint64 Overlap(TSpan a, TSpan b) {
    // Spans that lie apart would give a negative number; two of those multiplied would look like a
    // shared area, hence the 0.
    return std::max<qint64>(0, std::min(a.Start + a.Length, b.Start + b.Length) -
                                   std::max(a.Start, b.Start));
}

// The span moved and shortened so that it lies inside the room.
TSpan Fit(TSpan span, TSpan room) {
    const qint64 length = std::min(span.Length, room.Length);
    // The length is cut first, so the upper limit cannot drop below room.Start, as std::clamp
    // requires. Start 1900 with length 300 in a room of 0 to 1920 gives 1620.
    const qint64 start = std::clamp(span.Start, room.Start, room.Start + room.Length - length);
    return {start, length};
}

} // namespace

TWindowBounds FitWindowBounds(const TWindowBounds& stored, QSize frame,
                              const QList<QRect>& availableAreas, const QRect& primaryArea) {
    if (primaryArea.isEmpty())
        return stored;
    const qint64 frameWidth = std::max(0, frame.width());
    const qint64 frameHeight = std::max(0, frame.height());
    const TSpan across{stored.Left, std::max(0, stored.Width) + frameWidth};
    const TSpan down{stored.Top, std::max(0, stored.Height) + frameHeight};

    QRect area = primaryArea;
    qint64 best = 0;
    for (const QRect& r : availableAreas) {
        // Each factor is at most a screen's extent, so the product fits.
        const qint64 shared =
            Overlap(across, {r.left(), r.width()}) * Overlap(down, {r.top(), r.height()});
        // Strictly greater: on a tie the earlier screen stays, and without overlap the primary
        // area does.
        if (shared > best) {
            best = shared;
            area = r;
        }
    }
    const TSpan x = Fit(across, {area.left(), area.width()});
    const TSpan y = Fit(down, {area.top(), area.height()});
    return {int(x.Start), int(y.Start), int(std::max<qint64>(0, x.Length - frameWidth)),
            int(std::max<qint64>(0, y.Length - frameHeight))};
}
