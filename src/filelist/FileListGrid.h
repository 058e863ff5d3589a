#pragma once

#include <array>

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>

#include "FileListModel.h"

class QPainter;

// Colours of one entry row.
struct TEntryColors {
    QColor Background;
    QColor Text;
};
// Current row of the focused grid: highlight, yellow text when marked; current
// row without the focus: button face, `selColor` when marked; any other row:
// the window colour, `selColor` when marked.
TEntryColors EntryColors(const QPalette& palette, const QColor& selColor, bool current,
                         bool focused, bool marked);

// An entry that a comparison of contents found on this side only: as a
// marked entry, in `onlyColor`, and in aqua where a marked one is yellow.
TEntryColors OnlyHereColors(const QPalette& palette, const QColor& onlyColor, bool current,
                            bool focused);

// The file list as a grid: a title row and one 16-pixel row per entry, four
// columns (a 1-pixel spacer, name, size, date). Only the visible rows are
// painted. The listing itself is the model; the grid shows it and turns keys
// and clicks into its operations.
class TFileListGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString TitleName READ TitleName WRITE SetTitleName)
    Q_PROPERTY(QString TitleSize READ TitleSize WRITE SetTitleSize)
    Q_PROPERTY(QString TitleDate READ TitleDate WRITE SetTitleDate)
    Q_PROPERTY(QColor SelColor READ SelColor WRITE SetSelColor)

public:
    static constexpr int kRowHeight = 16;
    static constexpr int kColumnCount = 4;

    explicit TFileListGrid(QWidget* parent = nullptr);
    ~TFileListGrid() override;

    // Folder, entries, sort mode, current row and the operations on them.
    TFileListModel& Model() { return FModel; }
    const TFileListModel& Model() const { return FModel; }

    // Column titles, initially "Name", "Size", "Date". Writing one repaints
    // the title row.
    QString TitleName() const { return FTitles[1]; }
    QString TitleSize() const { return FTitles[2]; }
    QString TitleDate() const { return FTitles[3]; }
    void SetTitleName(const QString& title) { SetTitle(1, title); }
    void SetTitleSize(const QString& title) { SetTitle(2, title); }
    void SetTitleDate(const QString& title) { SetTitle(3, title); }
    // Text colour of marked entries outside the focused current row; initially
    // maroon (128, 0, 0).
    QColor SelColor() const { return FSelColor; }
    void SetSelColor(const QColor& color);
    // Text colour of marked entries that a comparison of contents found on
    // this side only; initially blue (0, 0, 255).
    QColor OnlyHereColor() const { return FOnlyHereColor; }
    void SetOnlyHereColor(const QColor& color);
    // The tooltips of entries marked for a reason (TMarkReason), empty for
    // none: "only here" and "differs".
    void SetMarkReasonHints(const QString& onlyHere, const QString& differs);
    // The tooltip of the row at `pos` in the viewport; empty for none.
    QString HintAt(QPoint pos) const;

    // True when the grid is its window's focus widget (a top-level grid: when
    // the focus is in it), whether or not the window is active.
    bool HasFocus() const;

    int ColWidth(int column) const { return FColWidths[size_t(column)]; }
    // The first data row shown below the title row.
    int TopRow() const;
    void SetTopRow(int row);
    // Data rows that fit wholly below the title row.
    int VisibleRowCount() const;
    // Cell rectangle in viewport coordinates (row 0 is the title row).
    QRect CellRect(int column, int row) const;

    // Holds back painting while the lists are changed in bulk (the folder
    // comparison); the grid is painted once when the last guard ends, also
    // when an error leaves the scope early. Guards nest.
    class TRepaintSuspension {
    public:
        explicit TRepaintSuspension(TFileListGrid* grid);
        TRepaintSuspension(TRepaintSuspension&& other) noexcept;
        TRepaintSuspension(const TRepaintSuspension&) = delete;
        TRepaintSuspension& operator=(const TRepaintSuspension&) = delete;
        TRepaintSuspension& operator=(TRepaintSuspension&&) = delete;
        ~TRepaintSuspension();

    private:
        TFileListGrid* FGrid;
    };
    [[nodiscard]] TRepaintSuspension SuspendRepaint() { return TRepaintSuspension(this); }

signals:
    // The listing was replaced by a change of folder.
    void OnDirectoryChanged(TFileListGrid* sender);
    // A file entry was opened (Enter, double-click); `name` is the bare name.
    void OnFileSelect(TFileListGrid* sender, const QByteArray& name);
    // Delete or F8 on an entry; `name` is the current entry's name.
    void OnFileDelete(TFileListGrid* sender, const QByteArray& name);
    // The grid became, or stopped being, its window's focus widget (a popup
    // menu or a switch to another window is neither).
    void OnEnter(TFileListGrid* sender);
    void OnExit(TFileListGrid* sender);
    // A double-click outside the title row, before the entry is opened.
    void OnDblClick(TFileListGrid* sender);
    // One local folder was dropped on the grid; `folder` ends in "/". Any
    // other drop is refused.
    void OnFolderDropped(TFileListGrid* sender, const QByteArray& folder);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetTitle(int column, const QString& title);
    bool Navigate(int key, Qt::KeyboardModifiers modifiers);
    void TitleClick(QPoint pos);
    int RowAt(int y) const;
    void UpdateScrollRange();
    void ScrollToCurrent();
    void PaintTitleCell(QPainter& painter, int column);
    void PaintEntryRow(QPainter& painter, int row, bool focused);
    void ResumeRepaint();
    // The grid no longer holds its window's focus: OnExit, once.
    void Exit();

    TFileListModel FModel;
    std::array<QString, kColumnCount> FTitles;
    std::array<int, kColumnCount> FColWidths{1, 0, 64, 80};
    QColor FSelColor{128, 0, 0};
    QColor FOnlyHereColor{0, 0, 255};
    QString FOnlyHereHint, FDiffersHint;
    QPixmap FFolderIcon, FFileIcon, FArrowUp, FArrowDown;
    int FSuspended = 0;
    bool FEntered = false;
    // While the focus is away for a popup, another window or the menu bar:
    // watches where it lands.
    QMetaObject::Connection FFocusWatch;
};
