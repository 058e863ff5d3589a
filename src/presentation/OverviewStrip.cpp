/*
 * Maps the rows of the aligned text onto the pixel rows of a narrow widget and maps mouse
 * positions back to rows. SetRuns and SetView store the state and request a repaint; painting
 * turns each side's runs into one value per pixel and draws the frame over them. Mouse presses and
 * drags emit OnScrollTo but leave the stored view alone, so the frame moves when SetView is called
 * with the new position.
 */
#include "OverviewStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Stronger than the panes' row colours: a strip pixel stands for many rows.
const QColor kDiffersColour(236, 170, 20);
const QColor kFillerColour(170, 170, 170);
const QColor kFrameColour(40, 80, 160);
constexpr int kMargin = 2; // above and below the track, for the frame's line

} // namespace

TOverviewStrip::TOverviewStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("pnOverview");
    setFixedWidth(kWidth);
    // Qt no longer erases the background, so paintEvent has to fill the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

QSize TOverviewStrip::sizeHint() const {
    return {kWidth, 100};
}

void TOverviewStrip::SetRuns(int32_t rows, std::array<std::vector<TRun>, 2> runs) {
    FRows = std::max(rows, 0);
    FRuns = std::move(runs);
    update();
}

void TOverviewStrip::SetView(int32_t top, int32_t count) {
    if (top == FViewTop && count == FViewCount)
        return;
    FViewTop = top;
    FViewCount = count;
    update();
}

int TOverviewStrip::TrackTop() const {
    return kMargin;
}

int TOverviewStrip::TrackHeight() const {
    // At least 1, because RowAt divides by it even when the widget is very low.
    return std::max(1, height() - 2 * kMargin);
}

int32_t TOverviewStrip::RowAt(int y) const {
    if (FRows <= 0)
        return 0;
    // The clamp lets a drag beyond the strip give the first or last place, and 64 bits hold the
    // product for large texts. With a track of 100 pixels and 1000 rows, y = 52 is track pixel 50
    // and gives row 500.
    const int64_t at = int64_t(std::clamp(y - TrackTop(), 0, TrackHeight() - 1));
    return int32_t(std::min<int64_t>(FRows - 1, at * FRows / TrackHeight()));
}

int32_t TOverviewStrip::TopFor(int y) const {
    // Bounded at the start only; near the end the result can lie past the last full page.
    return std::max(0, RowAt(y) - FViewCount / 2);
}

std::vector<uint8_t> TOverviewStrip::Pixels(int side) const {
    const int h = TrackHeight();
    std::vector<uint8_t> pixels(size_t(h), 0);
    if (FRows <= 0)
        return pixels;
    for (const TRun& run : FRuns[size_t(side)]) {
        const auto first = int(int64_t(run.First) * h / FRows);
        // The last pixel is inclusive and never before the first, so a short run still shows. With
        // 1000 rows on 100 pixels, rows 250 to 279 fill pixels 25 to 27, and row 255 alone fills
        // pixel 25.
        const int last = std::max(first, int((int64_t(run.First) + run.Count) * h / FRows - 1));
        const uint8_t value = run.Kind == TRunKind::Differs ? 2 : 1;
        for (int y = std::max(first, 0); y <= std::min(last, h - 1); ++y)
            pixels[size_t(y)] = std::max(pixels[size_t(y)], value);
    }
    return pixels;
}

std::vector<int> TOverviewStrip::MarkedPixels(int side, TRunKind kind) const {
    const uint8_t wanted = kind == TRunKind::Differs ? 2 : 1;
    std::vector<int> marked;
    const std::vector<uint8_t> pixels = Pixels(side);
    for (size_t y = 0; y < pixels.size(); ++y)
        if (pixels[y] == wanted)
            marked.push_back(int(y));
    return marked;
}

void TOverviewStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, 0, height() - 1);
    // At width 16 each half is 7: the bars cover columns 2 to 6 and 9 to 13, clear of the line in
    // column 0.
    const int half = (width() - 1) / 2;
    for (int side = 0; side < 2; ++side) {
        const std::vector<uint8_t> pixels = Pixels(side);
        const int x = 1 + side * half + 1;
        const int w = std::max(1, half - 2);
        // Spans of one colour as one rectangle each.
        size_t y = 0;
        while (y < pixels.size()) {
            const uint8_t value = pixels[y];
            size_t end = y + 1;
            while (end < pixels.size() && pixels[end] == value)
                ++end;
            if (value)
                painter.fillRect(x, TrackTop() + int(y), w, int(end - y),
                                 value == 2 ? kDiffersColour : kFillerColour);
            y = end;
        }
    }
    if (FRows > 0 && FViewCount > 0) {
        const int h = TrackHeight();
        const auto y0 = int(int64_t(FViewTop) * h / FRows);
        const auto y1 = int(int64_t(std::min(FRows, FViewTop + FViewCount)) * h / FRows);
        painter.setPen(QPen(kFrameColour, 1));
        painter.setBrush(Qt::NoBrush);
        // The frame lies just outside the rows it marks, using the margin at both ends, and keeps
        // a height of 2 when the view is less than a pixel.
        painter.drawRect(1, TrackTop() + y0 - 1, width() - 3, std::max(2, y1 - y0 + 1));
    }
}

void TOverviewStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && FRows > 0)
        emit OnScrollTo(TopFor(int(event->position().y())));
}

void TOverviewStrip::mouseMoveEvent(QMouseEvent* event) {
    // A move event reports no single button, so the held ones are tested.
    if ((event->buttons() & Qt::LeftButton) && FRows > 0)
        emit OnScrollTo(TopFor(int(event->position().y())));
}
