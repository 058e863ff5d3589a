/*
 * Paints the toolbar pictures from code instead of image files. ToolbarIcon looks the button name
 * up in kPictures and hands the entry's drawing function to DrawnIcon, wrapped so that it paints a
 * pixmap of a requested size. The painter is scaled first, so the drawing functions work in 16 x
 * 16 grid units whatever the pixel size. They are built from shared shapes (page, folder, arrow,
 * diskette) that set their own pen and brush and leave them set, and later strokes cover earlier
 * ones.
 */
#include "ToolbarIcons.h"

#include "DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

// All pictures are drawn on a 16 x 16 grid in one flat style: dark outlines,
// white pages, yellow folders, blue for moving and choosing, green for
// refreshing, red for removing and for differences.
namespace {

const QColor kInk(40, 40, 48);
const QColor kPageFill(255, 255, 255);
const QColor kFolderFill(240, 196, 72);
const QColor kBlue(38, 98, 200);
const QColor kGreen(46, 150, 64);
const QColor kRed(204, 48, 40);
const QColor kGrey(150, 150, 160);

// The width is in grid units and grows with the painter's scale: 1.0 is one pixel at 16 x 16 and
// two at 32 x 32.
QPen Outline(const QColor& colour = kInk, qreal width = 1.0) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The ruled lines of a page, from `top` down to above `bottom`, two apart; the
// rows are counted, not stepped by adding, so no rounding accumulates.
template <typename DrawRow> void RuledRows(qreal top, qreal bottom, DrawRow draw) {
    // `bottom` itself is excluded: from 5.5 to 13.5 the rows are 5.5, 7.5, 9.5 and 11.5.
    for (int row = 0; top + 2 * row < bottom; ++row)
        draw(top + 2 * row);
}

// The outline cuts off the top right corner by `fold`, and two short lines then draw the
// turned-down flap. The ruled lines start 4 below the top, so they clear the flap, which is 3
// high.
void Page(QPainter& p, const QRectF& r, bool lines = true) {
    const qreal fold = 3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kPageFill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    if (!lines)
        return;
    p.setPen(Outline(kGrey));
    RuledRows(r.top() + 4, r.bottom() - 1,
              [&](qreal y) { p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y)); });
}

// The tab takes the left 40% of the width and slopes down to the body's top edge, 1.5 lower, at
// half the width. The topmost unit of `r` stays empty.
void Folder(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 1);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 1);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + 2.5);
    path.lineTo(r.right(), r.top() + 2.5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kFolderFill);
    p.drawPath(path);
    p.setPen(Outline(kFolderFill.darker(140)));
    p.drawLine(QPointF(r.left() + 1, r.top() + 4), QPointF(r.right() - 1, r.top() + 4));
}

// A thick arrow from `from` to `to` with a filled head.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal head = 3.5) {
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // Without a length there is no direction, and the division below would be by zero.
    if (length <= 0)
        return;
    // `u` points along the arrow and `n` across it. The shaft stops at `base`, where the head
    // begins, so its thick round end does not blunt the tip. From (15.5, 12) to (8.5, 12) with
    // head 3.5, `base` is (12, 12) and the head's back corners are (12, 9.2) and (12, 14.8).
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPointF base = to - u * head;
    p.setPen(Outline(colour, 2.0));
    p.drawLine(from, base);
    p.setPen(Outline(colour));
    p.setBrush(colour);
    const QPointF triangle[] = {to, base + n * head * 0.8, base - n * head * 0.8};
    p.drawPolygon(triangle, 3);
}

// `r` has to be square, since the radius comes from its width alone. The head has a fixed size
// that does not follow `r`; the pictures here use circles 7.5 wide.
void CircleArrow(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(Outline(colour, 2.0));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // runs from 60 to 330 degrees, leaving a quarter open at the right.
    p.drawArc(r, 60 * 16, 270 * 16);
    const QPointF centre = r.center();
    const qreal radius = r.width() / 2;
    const qreal angle = std::numbers::pi / 3;
    // The head sits at the arc's 60 degree end; the sine is subtracted because y grows downwards.
    const QPointF tip(centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle));
    p.setPen(Outline(colour));
    p.setBrush(colour);
    const QPointF triangle[] = {tip + QPointF(-3.5, -1.5), tip + QPointF(1.5, -3),
                                tip + QPointF(0.5, 2)};
    p.drawPolygon(triangle, 3);
}

void Magnifier(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(Outline(kInk, 1.5));
    p.setBrush(QColor(200, 224, 255));
    p.drawEllipse(centre, radius, radius);
    // 0.72 of the radius on both axes is 1.02 radii from the centre, so the handle starts right at
    // the rim.
    const QPointF handle = centre + QPointF(radius * 0.72, radius * 0.72);
    p.setPen(Outline(kInk, 2.5));
    p.drawLine(handle, handle + QPointF(3.5, 3.5));
}

// The side insets are fixed, so `r` must be wider than 6 for the lower grey part to show; at 9 x 9
// that part is 3 wide.
void Floppy(QPainter& p, const QRectF& r) {
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawRect(r);
    p.setBrush(kPageFill);
    p.drawRect(QRectF(r.left() + 2, r.top(), r.width() - 4, r.height() * 0.45));
    p.setBrush(QColor(210, 210, 216));
    p.drawRect(
        QRectF(r.left() + 3, r.bottom() - r.height() * 0.35, r.width() - 6, r.height() * 0.35));
}

// Two panes side by side.
void Panes(QPainter& p) {
    Page(p, QRectF(0.5, 1.5, 7, 13));
    Page(p, QRectF(8.5, 1.5, 7, 13));
}

void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixels,
            bool bold = true) {
    QFont font(QStringLiteral("Liberation Serif"));
    // The pixel size is in grid units too, so the painter's scale enlarges the letter with the
    // rest.
    font.setPixelSize(pixels);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The two pictures mirror each other about y = 8: the arrow's tip at 12 stops short of the bar at
// 14.5, or the tip at 4 short of the bar at 1.5.
void NextOrPrevious(QPainter& p, bool next) {
    p.setPen(Outline(kRed, 2.0));
    const qreal bar = next ? 14.5 : 1.5;
    p.drawLine(QPointF(3, bar), QPointF(13, bar));
    Arrow(p, QPointF(8, next ? 1 : 15), QPointF(8, next ? 12 : 4), kBlue, 4.5);
}

void BrowseArea(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kPageFill);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setBrush(kBlue);
    p.drawRect(QRectF(0.5, 1.5, 15, 2.5));
    p.drawLine(QPointF(8, 4), QPointF(8, 14.5));
    p.setPen(Outline(kGrey));
    RuledRows(6.5, 14, [&](qreal y) {
        p.drawLine(QPointF(2, y), QPointF(6.5, y));
        p.drawLine(QPointF(9.5, y), QPointF(14, y));
    });
    // Painted over the start of the first left row, so that one entry stands out in the folder
    // colour.
    p.setPen(Outline(kFolderFill.darker(120), 1.5));
    p.drawLine(QPointF(2, 6.5), QPointF(4, 6.5));
}

// Two pages side by side; the `side` one (1 left, 2 right) is the side a
// command takes its text from, filled with blue lines, the other page stays
// plain and grey.
void SourceAndOther(QPainter& p, int side) {
    const QRectF left(0.5, 1.5, 7, 13);
    const QRectF right(8.5, 1.5, 7, 13);
    // A value other than 1 counts as the right side.
    const QRectF source = side == 1 ? left : right;
    const QRectF other = side == 1 ? right : left;
    p.setPen(Outline(kGrey));
    p.setBrush(kPageFill);
    p.drawRect(other);
    p.setPen(Outline());
    p.setBrush(QColor(214, 228, 252));
    p.drawRect(source);
    p.setPen(Outline(kBlue));
    RuledRows(source.top() + 3, source.bottom() - 1, [&](qreal y) {
        p.drawLine(QPointF(source.left() + 1.5, y), QPointF(source.right() - 1.5, y));
    });
}

// A small diskette over the lower corner of the side that is saved.
void SaveSide(QPainter& p, int side) {
    SourceAndOther(p, side);
    // The diskette is drawn last because it covers the page: 9 wide against the page's 7, it lines
    // up with the outer edge and reaches one unit into the other page.
    Floppy(p, QRectF(side == 1 ? 0.5 : 6.5, 6.5, 9, 9));
}

// Lines carried from one page over into the other: a broad arrow across both.
void CopySide(QPainter& p, int from) {
    SourceAndOther(p, from);
    if (from == 1)
        Arrow(p, QPointF(3, 8), QPointF(15.5, 8), kRed, 5);
    else
        Arrow(p, QPointF(13, 8), QPointF(0.5, 8), kRed, 5);
}

// `Draw` is a plain function pointer, so the lambdas in the table must not capture anything.
struct TPicture {
    const char* Name;
    void (*Draw)(QPainter&);
};

// The names are the lookup keys and must match the buttons' names exactly, case included; a button
// whose name is not listed gets an empty icon.
const TPicture kPictures[] = {
    {"tbbOpenLeft",
     [](QPainter& p) {
         Folder(p, QRectF(0.5, 3.5, 11, 10));
         Arrow(p, QPointF(15.5, 12), QPointF(8.5, 12), kBlue);
     }},
    {"tbbOpenRight",
     [](QPainter& p) {
         Folder(p, QRectF(0.5, 3.5, 11, 10));
         Arrow(p, QPointF(8.5, 12), QPointF(15.5, 12), kBlue);
     }},
    {"tbbFont",
     [](QPainter& p) {
         Letter(p, QRectF(0, -1, 12, 16), QStringLiteral("A"), kInk, 15);
         Letter(p, QRectF(7, 3, 9, 13), QStringLiteral("a"), kBlue, 11);
     }},
    {"tbbTransl",
     [](QPainter& p) {
         // The page is left unruled so that the two opposite arrows stay readable.
         Page(p, QRectF(1.5, 0.5, 12, 15), false);
         Arrow(p, QPointF(3, 5), QPointF(13, 5), kBlue, 3);
         Arrow(p, QPointF(12.5, 11), QPointF(2.5, 11), kGreen, 3);
     }},
    {"tbbReLoad",
     [](QPainter& p) {
         Page(p, QRectF(1.5, 0.5, 10, 13));
         CircleArrow(p, QRectF(7, 7, 7.5, 7.5), kGreen);
     }},
    {"tbbFind", [](QPainter& p) { Magnifier(p, QPointF(6.5, 6.5), 4.5); }},
    {"tbbAgFind",
     [](QPainter& p) {
         Magnifier(p, QPointF(5.5, 5.5), 4);
         Arrow(p, QPointF(9, 14), QPointF(15.5, 14), kBlue, 3);
     }},
    {"tbbCmp",
     [](QPainter& p) {
         Panes(p);
         // One red line on each page, at different heights, stands for a difference.
         p.setPen(Outline(kRed, 1.5));
         p.drawLine(QPointF(2.5, 8), QPointF(5.5, 8));
         p.drawLine(QPointF(10.5, 10), QPointF(13.5, 10));
     }},
    {"tbbNext", [](QPainter& p) { NextOrPrevious(p, true); }},
    {"tbbPrev", [](QPainter& p) { NextOrPrevious(p, false); }},
    // Synchronize right copies the left side into the right one, and back.
    {"tbbSinL", [](QPainter& p) { CopySide(p, 1); }},
    {"tbbSinR", [](QPainter& p) { CopySide(p, 2); }},
    {"tbbSave1", [](QPainter& p) { SaveSide(p, 1); }},
    {"tbbSave2", [](QPainter& p) { SaveSide(p, 2); }},
    {"tbbUpFolder",
     [](QPainter& p) {
         Folder(p, QRectF(0.5, 4.5, 15, 10));
         Arrow(p, QPointF(8, 14), QPointF(8, 1), kGreen, 4);
     }},
    {"tbbRefrFold",
     [](QPainter& p) {
         Folder(p, QRectF(0.5, 2.5, 12, 10));
         CircleArrow(p, QRectF(7.5, 7.5, 7.5, 7.5), kGreen);
     }},
    {"tbbSort",
     [](QPainter& p) {
         p.setPen(Outline(kInk, 1.5));
         for (int i = 0; i < 4; ++i)
             p.drawLine(QPointF(1.5, 2.5 + i * 3.5), QPointF(4.5 + i * 2.5, 2.5 + i * 3.5));
         Arrow(p, QPointF(13, 1), QPointF(13, 15), kBlue, 3.5);
     }},
    {"tbbDelFile",
     [](QPainter& p) {
         Page(p, QRectF(1.5, 0.5, 11, 14));
         p.setPen(Outline(kRed, 2.5));
         p.drawLine(QPointF(6, 6), QPointF(14, 14));
         p.drawLine(QPointF(14, 6), QPointF(6, 14));
     }},
    {"tbbCmpFold",
     [](QPainter& p) {
         Folder(p, QRectF(0.5, 1.5, 8, 7));
         Folder(p, QRectF(7.5, 7.5, 8, 7));
         p.setPen(Outline(kRed, 1.5));
         // Two bars and a slanted stroke make a "not equal" sign in the corner the two folders
         // leave free.
         p.drawLine(QPointF(1.5, 11), QPointF(5.5, 11));
         p.drawLine(QPointF(1.5, 14), QPointF(5.5, 14));
         p.drawLine(QPointF(2, 15.5), QPointF(5, 9.5));
     }},
    {"tbbPanelFile", BrowseArea},
};

// The result points into the static table, so it stays valid while the program runs; null means an
// unknown name.
const TPicture* FindPicture(const QString& name) {
    for (const TPicture& picture : kPictures)
        if (name == QLatin1String(picture.Name))
            return &picture;
    return nullptr;
}

} // namespace

QIcon ToolbarIcon(const QString& buttonName) {
    const TPicture* picture = FindPicture(buttonName);
    if (!picture)
        return {};
    // The lambda copies the function pointer and keeps no reference to `picture` or `buttonName`,
    // so it does not depend on this call's locals.
    return DrawnIcon(
        [draw = picture->Draw](int pixels) {
            QPixmap pixmap(pixels, pixels);
            // A new pixmap's contents are undefined, and the pictures do not cover the whole
            // square.
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // Must come before drawing: at 32 pixels the factor is 2, so grid point 15.5 lands on
            // pixel position 31.
            p.scale(pixels / 16.0, pixels / 16.0);
            draw(p);
            return pixmap;
        },
        {QSize(16, 16), QSize(32, 32)});
}
