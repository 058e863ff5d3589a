/*
 * Shows a file listing as rows of fixed height in a scroll area and turns keys, clicks and drops
 * into model calls and signals. The model answers through hooks set in the constructor, which
 * refresh the scroll range, bring the current row into view or pass events on as signals. The
 * vertical scroll bar alone stores the scroll position, and painting, hit testing and tooltips all
 * derive their geometry from it. Row 0 is the title, so data row r shows entry r - 1. An entered
 * flag pairs the enter and exit signals across popups and window switches.
 */
#include "FileListGrid.h"

#include <algorithm>

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <qdrawutil.h>

#include "DroppedFiles.h"
#include "FileListFormat.h"
#include "FileListIcons.h"
#include "FileListKeys.h"
#include "Paths.h"

namespace {

constexpr int kRowHeight = TFileListGrid::kRowHeight;
constexpr int kHitMargin = 4; // clicks this close to a column border hit nothing
constexpr int kArrowSize = 13;

// Accepts y from 1 to 15, so the topmost pixel line does not count as a title hit.
bool IsTitleRowY(int y) {
    return y > 0 && y < kRowHeight;
}

} // namespace

TEntryColors EntryColors(const QPalette& palette, const QColor& selColor, bool current,
                         bool focused, bool marked) {
    const QColor text = palette.color(QPalette::Text);
    if (current && focused)
        return {palette.color(QPalette::Highlight),
                marked ? QColor(255, 255, 0) : palette.color(QPalette::HighlightedText)};
    if (current)
        return {palette.color(QPalette::Button), marked ? selColor : text};
    return {palette.color(QPalette::Base), marked ? selColor : text};
}

TEntryColors OnlyHereColors(const QPalette& palette, const QColor& onlyColor, bool current,
                            bool focused) {
    // Passing onlyColor as selColor and marked as true gives the right colours for every case but
    // the focused current row, where EntryColors has a fixed yellow that must be replaced below.
    TEntryColors colors = EntryColors(palette, onlyColor, current, focused, true);
    if (current && focused)
        colors.Text = QColor(0, 255, 255);
    return colors;
}

TFileListGrid::TFileListGrid(QWidget* parent)
    : QAbstractScrollArea(parent), FTitles{QString(), QStringLiteral("Name"),
                                           QStringLiteral("Size"), QStringLiteral("Date")},
      FFolderIcon(FolderIcon()), FFileIcon(FileIcon()), FArrowUp(SortArrow(true)),
      FArrowDown(SortArrow(false)) {
    // The grid takes focus by Tab and by click, which the key handling and the enter signal depend
    // on.
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    // Drag events reach a scroll area through its viewport, so the viewport is what must accept
    // drops.
    viewport()->setAcceptDrops(true);

    // The entry count may have changed without the row moving, so the scroll range is renewed
    // before painting.
    FModel.RepaintRequested = [this] {
        UpdateScrollRange();
        viewport()->update();
    };
    FModel.CurrentRowMoved = [this] { ScrollToCurrent(); };
    FModel.OnDirectoryChanged = [this](TFileListModel&) {
        // A new listing is seen from its top, whatever the last one showed.
        SetTopRow(1);
        // The current entry can lie below the first page, as after going up to a long parent
        // folder, and is then scrolled back into view.
        ScrollToCurrent();
        emit OnDirectoryChanged(this);
    };
    FModel.OnFileSelect = [this](TFileListModel&, const QByteArray& name) {
        emit OnFileSelect(this, name);
    };
    FModel.OnFileDelete = [this](TFileListModel&, const QByteArray& name) {
        emit OnFileDelete(this, name);
    };
    UpdateScrollRange();
}

// The model's hooks point at this grid; they must not outlive it.
TFileListGrid::~TFileListGrid() {
    FModel.RepaintRequested = nullptr;
    FModel.CurrentRowMoved = nullptr;
    FModel.OnDirectoryChanged = nullptr;
    FModel.OnFileSelect = nullptr;
    FModel.OnFileDelete = nullptr;
}

void TFileListGrid::SetTitle(int column, const QString& title) {
    // The column is not checked; the public setters pass 1 to 3.
    FTitles[size_t(column)] = title;
    viewport()->update(QRect(0, 0, viewport()->width(), kRowHeight));
}

void TFileListGrid::SetSelColor(const QColor& color) {
    FSelColor = color;
    if (isVisible())
        viewport()->update();
}

void TFileListGrid::SetOnlyHereColor(const QColor& color) {
    FOnlyHereColor = color;
    if (isVisible())
        viewport()->update();
}

void TFileListGrid::SetMarkReasonHints(const QString& onlyHere, const QString& differs) {
    FOnlyHereHint = onlyHere;
    FDiffersHint = differs;
}

QString TFileListGrid::HintAt(QPoint pos) const {
    const int row = RowAt(pos.y());
    // Excludes the title and the blank area below the last entry, which keeps the index on the
    // next line in range: row 1 reads item 0.
    if (row < 1 || row > FModel.Count())
        return {};
    const TFileItem& item = FModel.Items()[size_t(row - 1)];
    if (!item.Marked)
        return {};
    switch (item.Reason) {
    case TMarkReason::mrOnlyHere:
        return FOnlyHereHint;
    case TMarkReason::mrDiffers:
        return FDiffersHint;
    case TMarkReason::mrNone:
        break;
    }
    return {};
}

bool TFileListGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates HintAt
        // expects. An empty hint hides a tip still showing from another row.
        const QString hint = HintAt(help->pos());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool TFileListGrid::HasFocus() const {
    // A window's focusWidget() survives deactivation, which hasFocus() does not. A top-level grid
    // is its own window, so it is asked directly.
    if (isWindow())
        return hasFocus();
    return window()->focusWidget() == this;
}

int TFileListGrid::TopRow() const {
    // Scroll value 0 stands for data row 1, and value 7 for row 8.
    return verticalScrollBar()->value() + 1;
}

void TFileListGrid::SetTopRow(int row) {
    // The scroll bar clamps the value to its range, so callers may pass rows beyond either end.
    // The range must be current, though, or a valid row is cut short.
    verticalScrollBar()->setValue(row - 1);
}

int TFileListGrid::VisibleRowCount() const {
    // A viewport 100 pixels high gives (100 - 16) / 16 = 5 whole rows; the strip of a sixth is
    // painted but not counted.
    return std::max(0, (viewport()->height() - kRowHeight) / kRowHeight);
}

QRect TFileListGrid::CellRect(int column, int row) const {
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += FColWidths[size_t(c)];
    // The title is pinned to the top whatever the scroll position. With row 5 on top, row 7 starts
    // at 16 * (1 + 7 - 5) = 48.
    const int top = row == 0 ? 0 : kRowHeight * (1 + row - TopRow());
    return QRect(left, top, FColWidths[size_t(column)], kRowHeight);
}

int TFileListGrid::RowAt(int y) const {
    if (y < kRowHeight)
        return 0;
    // Inverse of CellRect: with row 5 on top, y = 48 gives 5 + 32 / 16 = 7. The result can lie
    // past the last row, so callers check or clamp it.
    return TopRow() + (y - kRowHeight) / kRowHeight;
}

void TFileListGrid::UpdateScrollRange() {
    const int dataRows = FModel.RowCount() - 1;
    const int page = std::max(1, VisibleRowCount());
    verticalScrollBar()->setPageStep(page);
    // The range ends where the last row rests at the bottom: 30 data rows at 5 a page give 0 to
    // 25, and value 25 shows rows 26 to 30. A list shorter than a page gets 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, dataRows - page));
}

void TFileListGrid::ScrollToCurrent() {
    // The range comes first because setValue clamps to it; a stale, shorter range would keep the
    // current row out of reach.
    UpdateScrollRange();
    const int row = FModel.Row();
    // Scrolls only as far as needed: with 5 rows a page and row 1 on top, going to row 8 puts row
    // 4 on top, so 4 to 8 show.
    const int page = std::max(1, VisibleRowCount());
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + page)
        SetTopRow(row - page + 1);
    viewport()->update();
}

void TFileListGrid::scrollContentsBy(int, int) {
    // The whole viewport is redrawn instead of shifted, because the title row stays put while the
    // entries move.
    viewport()->update();
}

void TFileListGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The name column takes what the others leave, so nothing scrolls sideways.
    FColWidths[0] = 1;
    // A viewport 400 pixels wide leaves 400 - 1 - 64 - 80 - 1 = 254, with one pixel free at the
    // right edge. In a very narrow grid the width becomes 0 and the painting code skips the
    // column.
    FColWidths[1] =
        std::max(0, viewport()->width() - FColWidths[0] - FColWidths[2] - FColWidths[3] - 1);
    UpdateScrollRange();
    ScrollToCurrent();
}

// --- Painting

void TFileListGrid::paintEvent(QPaintEvent* event) {
    // Drawn again at the screen's scale when it changes (another screen).
    if (const qreal scale = viewport()->devicePixelRatioF();
        FFolderIcon.devicePixelRatio() != scale) {
        // All four pictures are remade together, so testing the folder icon's ratio covers the
        // rest.
        FFolderIcon = FolderIcon(scale);
        FFileIcon = FileIcon(scale);
        FArrowUp = SortArrow(true, scale);
        FArrowDown = SortArrow(false, scale);
    }
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    for (int column = 0; column < kColumnCount; ++column)
        PaintTitleCell(painter, column);
    const bool focused = HasFocus();
    // Unlike VisibleRowCount, this takes in a row cut off by the bottom edge.
    const int last = std::min(FModel.RowCount() - 1, RowAt(viewport()->height() - 1));
    for (int row = TopRow(); row <= last; ++row)
        PaintEntryRow(painter, row, focused);
}

void TFileListGrid::PaintTitleCell(QPainter& painter, int column) {
    const QRect cell = CellRect(column, 0);
    if (cell.width() <= 0)
        return;
    painter.save();
    painter.setClipRect(cell);
    qDrawWinPanel(&painter, cell, palette(), false, &palette().brush(QPalette::Button));
    const QFontMetrics metrics(font());
    const QString& title = FTitles[size_t(column)];
    // Centres the line of text in the row. drawText at a point expects the baseline, hence the
    // ascent added below: height 14 and ascent 11 give top 1 and baseline 12.
    const int textTop = kRowHeight / 2 - metrics.height() / 2;
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(cell.left() + 4, textTop + metrics.ascent(), title);

    const TSortFile mode = FModel.SortFile();
    const auto arrowFor = [&](TSortFile up, TSortFile down) -> const QPixmap* {
        return mode == up ? &FArrowUp : mode == down ? &FArrowDown : nullptr;
    };
    const QPixmap* arrow = nullptr;
    // Default place at the right end, clear of the border zone: a column at 255, 64 wide, gets its
    // arrow at 255 + 64 - 4 - 13 = 302.
    int arrowLeft = cell.left() + cell.width() - kHitMargin - kArrowSize;
    switch (column) {
    case 1:
        // This column carries two sort orders, told apart by the arrow's place: just behind the
        // title for name, at the right end for extension. TitleClick splits the column in the same
        // way.
        if ((arrow = arrowFor(TSortFile::smName, TSortFile::smRevName)))
            arrowLeft = metrics.horizontalAdvance(title) + 8;
        else
            arrow = arrowFor(TSortFile::smExt, TSortFile::smRevExt);
        break;
    case 2:
        arrow = arrowFor(TSortFile::smSize, TSortFile::smRevSize);
        break;
    case 3:
        arrow = arrowFor(TSortFile::smDate, TSortFile::smRevDate);
        break;
    default:
        break;
    }
    if (arrow)
        painter.drawPixmap(arrowLeft, cell.top() + 2, *arrow);
    painter.restore();
}

void TFileListGrid::PaintEntryRow(QPainter& painter, int row, bool focused) {
    const bool current = row == FModel.Row();
    const int index = row - 1;
    if (index >= FModel.Count()) {
        // A row without an entry keeps the grid's own look: highlighted when current.
        if (current) {
            // Without an entry there are no cells to fill, so the band spans the full width.
            const QRect band(0, CellRect(0, row).top(), viewport()->width(), kRowHeight);
            painter.fillRect(band, palette().color(QPalette::Highlight));
        }
        return;
    }
    const TFileItem& item = FModel.Items()[size_t(index)];
    // The reason counts only while the entry is marked; an unmarked one takes the ordinary colours
    // whatever its reason.
    const TEntryColors colors =
        item.Marked && item.Reason == TMarkReason::mrOnlyHere
            ? OnlyHereColors(palette(), FOnlyHereColor, current, focused)
            : EntryColors(palette(), FSelColor, current, focused, item.Marked);
    const QFontMetrics metrics(font());
    const auto drawText = [&](const QRect& rect, const QString& text, Qt::Alignment align) {
        painter.drawText(rect, int(align | Qt::AlignTop | Qt::TextSingleLine),
                         metrics.elidedText(text, Qt::ElideRight, rect.width()));
    };
    for (int column = 0; column < kColumnCount; ++column) {
        const QRect cell = CellRect(column, row);
        if (cell.width() <= 0)
            continue;
        painter.save();
        // Clipping to the cell keeps icon and text out of the next column; the restore below lifts
        // it before the next cell.
        painter.setClipRect(cell);
        painter.fillRect(cell, colors.Background);
        painter.setPen(colors.Text);
        switch (column) {
        case 1:
            // The parent entry shares the folder icon. The icon is 18 units wide, so text starting
            // at 20 leaves a gap of 2.
            painter.drawPixmap(cell.topLeft(),
                               item.Kind == TFileKind::fkFile ? FFileIcon : FFolderIcon);
            drawText(cell.adjusted(20, 1, 0, 0), DisplayFileName(item.Name), Qt::AlignLeft);
            break;
        case 2:
            drawText(cell.adjusted(0, 0, -2, 0), SizeText(item), Qt::AlignRight);
            break;
        case 3:
            drawText(cell.adjusted(0, 0, -2, 0), DateText(item.Date), Qt::AlignRight);
            break;
        default:
            break;
        }
        painter.restore();
    }
}

// --- Input

bool TFileListGrid::Navigate(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int row = FModel.Row();
    const int page = std::max(1, VisibleRowCount());
    const int lastRow = FModel.RowCount() - 1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key == Qt::Key_Up ? -1 : 1;
        // With Ctrl the view scrolls and the current row stays, even out of sight; otherwise
        // SetRow clamps at both ends and its hook scrolls.
        if (ctrl)
            SetTopRow(TopRow() + step);
        else
            FModel.SetRow(row + step);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (ctrl) {
            // Goes to the first or last wholly visible row without scrolling. Ctrl+PageUp is also
            // bound to an action, which keyPressEvent runs afterwards.
            FModel.SetRow(key == Qt::Key_PageUp ? TopRow() : TopRow() + page - 1);
            return true;
        }
        const int step = key == Qt::Key_PageUp ? -page : page;
        // Scrolling first keeps the row at its place on the page: top 1, row 3 and page 5 become
        // top 6, row 8. With SetRow first, its hook would already have moved the top to 4 and the
        // step would start from there.
        SetTopRow(TopRow() + step);
        FModel.SetRow(row + step);
        return true;
    }
    case Qt::Key_Home:
        FModel.SetRow(1);
        return true;
    case Qt::Key_End:
        FModel.SetRow(lastRow);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Reported as handled though nothing moves, so these keys do not go on to the base class.
        return true;
    default:
        return false;
    }
}

void TFileListGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    bool handled = Navigate(key, modifiers);
    // Looked up even when Navigate handled the key, since Ctrl+PageUp has a meaning in both.
    if (const std::optional<TKeyAction> action = KeyAction(key, modifiers)) {
        RunKeyAction(FModel, *action);
        handled = true;
    }
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TFileListGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(event->position().toPoint().y());
    // A press on the title or below the last row leaves the current row alone.
    if (row >= 1 && row < FModel.RowCount())
        FModel.SetRow(row);
}

void TFileListGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button held moves the current row along, as a
    // row-selecting grid does.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int y = event->position().toPoint().y();
    // Below the viewport y is held at its last pixel line. If a partly visible row lies there,
    // each move event makes it current and so scrolls one row further.
    if (y >= kRowHeight)
        FModel.SetRow(RowAt(std::min(y, viewport()->height() - 1)));
}

void TFileListGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        TitleClick(event->position().toPoint());
}

void TFileListGrid::TitleClick(QPoint pos) {
    // Sorting needs at least one data row.
    if (FModel.RowCount() < 2 || !IsTitleRowY(pos.y()))
        return;
    int left = 0;
    int hit = -1;
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = FColWidths[size_t(column)];
        // Both bounds are exclusive: a column at 255, 64 wide, is hit from 260 to 314. The 1-pixel
        // spacer is narrower than its margins and can never be hit.
        if (left + kHitMargin < pos.x() && pos.x() < left + width - kHitMargin) {
            hit = column;
            break;
        }
        left += width;
    }
    TSortFile ascending;
    switch (hit) {
    case 1:
        ascending = pos.x() < FColWidths[1] / 2 ? TSortFile::smName : TSortFile::smExt;
        break;
    case 2:
        ascending = TSortFile::smSize;
        break;
    case 3:
        ascending = TSortFile::smDate;
        break;
    default:
        return;
    }
    FModel.SetSortFile(ToggledSortFile(FModel.SortFile(), ascending));
}

void TFileListGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt delivers the second press as a double-click event, so the row is selected here as for a
    // plain press.
    mousePressEvent(event);
    if (IsTitleRowY(event->position().toPoint().y()))
        return;
    // Listeners are told first, because opening may replace the whole listing.
    emit OnDblClick(this);
    FModel.OpenCurrentItem();
}

void TFileListGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Focus is back, so the watch ends. After a popup FEntered is still set and no second OnEnter
    // is sent.
    disconnect(FFocusWatch);
    if (!FEntered) {
        FEntered = true;
        emit OnEnter(this);
    }
}

// A popup menu or another application taking the focus leaves the grid its
// window's focus widget: that is no exit, or the browse commands would be
// switched off under the grid's own context menu. The menu bar opened from
// the keyboard takes the focus widget only to reach the menus. In all three
// the grid is left when the focus comes back to another control.
void TFileListGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    if (!FEntered)
        return;
    // Another control of this window has taken over, so the exit is reported at once; the menu bar
    // is left to the watch below.
    if (!HasFocus() && event->reason() != Qt::MenuBarFocusReason) {
        Exit();
        return;
    }
    disconnect(FFocusWatch);
    // A null widget means no widget of this application has focus, so the watch goes on. The old
    // watch is dropped first, leaving at most one.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && !qobject_cast<QMenuBar*>(now))
            Exit();
    });
}

void TFileListGrid::Exit() {
    disconnect(FFocusWatch);
    if (!FEntered)
        return;
    // Cleared before the signal, so a handler that moves the focus cannot cause a second OnExit.
    FEntered = false;
    emit OnExit(this);
}

// --- Repaint suspension

TFileListGrid::TRepaintSuspension::TRepaintSuspension(TFileListGrid* grid) : FGrid(grid) {
    // Only the outermost guard switches updates off. The guard keeps a plain pointer, so the grid
    // must outlive it.
    if (FGrid->FSuspended++ == 0)
        FGrid->viewport()->setUpdatesEnabled(false);
}

TFileListGrid::TRepaintSuspension::TRepaintSuspension(TRepaintSuspension&& other) noexcept
    : FGrid(other.FGrid) {
    // The emptied source skips its release, so the count falls once per suspension.
    other.FGrid = nullptr;
}

TFileListGrid::TRepaintSuspension::~TRepaintSuspension() {
    if (FGrid)
        FGrid->ResumeRepaint();
}

void TFileListGrid::ResumeRepaint() {
    if (--FSuspended == 0) {
        // Updates must be on again before update() is called, as Qt ignores it while they are off.
        viewport()->setUpdatesEnabled(true);
        UpdateScrollRange();
        viewport()->update();
    }
}

void TFileListGrid::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TFileListGrid::dragMoveEvent(QDragMoveEvent* event) {
    // An empty result means the drop is not acceptable; entering, moving and dropping all apply
    // this same test.
    if (DroppedFolder(*event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TFileListGrid::dropEvent(QDropEvent* event) {
    const QByteArray folder = DroppedFolder(*event->mimeData());
    if (folder.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit OnFolderDropped(this, folder);
}
