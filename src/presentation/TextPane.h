#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFont>
#include <QImage>
#include <Qsci/qsciscintilla.h>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class QsciLexer;

// One read-only text pane of the main window. Lines and columns are 1-based
// pane lines (filler rows included) and displayed characters.
class TTextPane : public QsciScintilla {
    Q_OBJECT
    class TProgramScroll;
    class TProgramEdit;

public:
    enum class TScrollBars { HorizontalOnly, Both };

    explicit TTextPane(TScrollBars bars = TScrollBars::Both, QWidget* parent = nullptr);
    ~TTextPane() override;

    // The whole text, lines separated by "\n" without a final break. Undo is
    // reset; marks keep their line numbers. Changes made through this class
    // raise no textChanged(). lineCount says how many lines the text holds,
    // so that a text of one empty line is not taken for no text at all.
    void SetDisplayText(const QByteArray& utf8, int lineCount = 0);

    // Fills the pane with a whole new text handed over in pieces, so that a
    // large text is never built whole outside the editor. The result equals
    // SetDisplayText of the pieces joined. Repainting is suspended meanwhile.
    class TFill {
    public:
        // sizeHint: the expected number of bytes, reserved at once.
        TFill(TTextPane& pane, size_t sizeHint);
        ~TFill();
        void Append(std::string_view utf8);
        // lineCount as in SetDisplayText; without Finish the text is kept
        // as far as it came and counts as SetDisplayText without a count.
        void Finish(int lineCount);
        TFill(const TFill&) = delete;
        TFill& operator=(const TFill&) = delete;

    private:
        TTextPane& FPane;
        std::unique_ptr<TProgramEdit> FEdit;
        std::vector<uint8_t> FMarks;
        bool FFinished = false;
    };
    // 0 for a text of no lines.
    int LineCount() const;

    int TopLine() const;
    void SetTopLine(int line);
    int LeftChar() const;
    void SetLeftChar(int column);

    int CaretLine() const;
    int CaretCol() const;
    void CaretToStart();
    // The caret to a 1-based line and column, kept within the text and the line.
    void SetCaret(int line, int column);

    // The whole text selected, the caret at its end and scrolled into view;
    // an empty pane selects nothing.
    void SelectWholeText();
    // The selection as shown, rows joined by "\n" (filler rows are empty
    // rows); empty without a selection.
    QString SelectedDisplayText() const { return selectedText(); }
    // The selection to the clipboard as plain text; nothing without one.
    void CopySelection() const;

    // Ordered ends of the selection as pane lines; the caret line twice
    // without a selection. An end in column 1 still counts its line.
    void SelectionLines(int& first, int& last) const;

    // Line must exist and the text must hold no line break: the row count
    // never changes. Throws std::out_of_range / std::invalid_argument.
    void ReplaceLine(int line, const QByteArray& utf8);
    // An empty row before 0-based row row0; row0 == LineCount() appends one.
    void InsertEmptyLine(int row0);
    // How rows are put in or taken out: block by block, or by writing the
    // text anew in one pass, which costs the same for ten rows or a million;
    // Auto takes whichever costs less. The result is the same.
    enum class TRowEdit { Auto, ByBlocks, Rewrite };
    // Empty rows at the given 0-based rows of the result, ascending, in one
    // pass from the top: the same as InsertEmptyLine for each in turn. Asks
    // keepGoing (when given) now and then; when it says no, stops and
    // returns how many rows were inserted (written anew: none), else all.
    size_t InsertEmptyRows(const std::vector<int32_t>& rows,
                           const std::function<bool()>& keepGoing = {},
                           TRowEdit how = TRowEdit::Auto);
    // Takes out again the first `count` rows of such an insertion (they must
    // still be empty and where they were put). Rows just written anew come
    // out at once: the text from before is kept until the pane changes again
    // or ReleaseKeptText.
    void RemoveEmptyRows(const std::vector<int32_t>& rows, size_t count,
                         TRowEdit how = TRowEdit::Auto);
    // Frees the text kept from before filler rows were written in.
    void ReleaseKeptText();

    // Marks show image 0, 1 or 2 of the mark images in the gutter (another
    // image throws std::out_of_range). A mark on a line the text does not have
    // is not kept.
    void AddMark(int line, int image);
    void AddMarks(const std::vector<int>& lines, int image);
    // The same by 0-based rows.
    void AddMarkRows(const std::vector<int32_t>& rows, int image);
    // Removes one mark on the line; false if there is none. The program puts
    // at most one mark on a row; of several, the lowest image goes first.
    bool RemoveMark(int line);
    void ClearMarks();
    // The image of the mark on the line (the lowest of several), -1 for none.
    int MarkAt(int line) const;
    int MarkCount() const;

    // Nestable; every suspend needs its resume (see TRepaintLock).
    void SuspendRepaint();
    void ResumeRepaint();
    bool RepaintSuspended() const { return FRepaintSuspended > 0; }

    // nullptr for plain text. The lexer takes the pane's font name and size;
    // a lexer object must belong to one pane only.
    void SetHighlighter(QsciLexer* lexer);
    QsciLexer* Highlighter() const { return lexer(); }

    // For searching: the text from the start of `line` to the end, lines
    // joined by "\n", and the caret's place in its line, both in UTF-16 units.
    QString TextFrom(int line) const;
    int CaretOffset() const;
    // A selection is there and the caret stands at its start, as after a hit.
    bool CaretStartsSelection() const;
    // Selects from (line, offset) to (endLine, endOffset), offsets in UTF-16
    // units of their lines, with the caret at the start. The pane scrolls only
    // as far as brings the caret into view: a line above the top becomes the
    // top line, one below the bottom the bottom line, and the same sideways.
    void SelectFound(int line, int offset, int endLine, int endOffset);

    // Name and size (points) only; style and colour stay. An empty name or a
    // size below 1 keeps that part.
    void SetPaneFont(const QString& name, int pointSize);
    // Every attribute of the font, for restoring the saved pane font. A size
    // in pixels is turned into points.
    void SetPaneFont(const QFont& font);
    // Always sized in points (the design font, 12 px, is 9 pt at 96 dpi).
    QFont PaneFont() const { return FFont; }

    // ---- colours of the changes and line numbers, drawn with background
    // markers, indicators and margin texts (never styles, so a highlighter's
    // colours stay), for the rows in view and a page around them only: set
    // as rows come into view, dropped whenever the text or the marks change.
    struct TRowChanges {
        // Byte ranges [first, second) of the row's shown UTF-8, ascending.
        std::vector<std::pair<int32_t, int32_t>> Ranges;
        // Shown over the row; empty for none.
        QString Tip;
    };
    // The changed characters of a 0-based row that carries a difference mark.
    using TChangesOf = std::function<TRowChanges(int32_t row)>;
    // On: a row with a difference mark gets a light background, a filler row
    // a neutral one, and the characters `changes` names (when given) a
    // stronger one. Off: none of it.
    void SetChangeColours(bool on, TChangesOf changes = {});
    bool ChangeColours() const { return FChangeColours; }
    // The 1-based file line shown on a 0-based row, 0 for none.
    using TLineNumberOf = std::function<int32_t(int32_t row)>;
    // Line numbers in a margin of their own, as wide as `largest` needs,
    // painted for the rows in view; a null function takes the margin away.
    void SetLineNumbers(TLineNumberOf number, int32_t largest);
    bool LineNumbers() const { return bool(FLineNumberOf); }
    // What the program gave changed (the changed characters): asked again
    // for the rows in view. Changes made through this class drop it by
    // themselves.
    void DropChangeColours() { FDrawn.Valid = false; }
    // For tests and the benchmark: the colours of the rows in view set now,
    // as a paint would set them.
    void DrawChangesInView();
    // What is drawn on a 0-based row now: 0 none, 1 changed, 2 filler.
    int RowColourAt(int32_t row) const;
    // The changed-character ranges drawn on a 0-based row now (byte offsets
    // in the row's UTF-8).
    std::vector<std::pair<int32_t, int32_t>> CharColoursAt(int32_t row) const;
    QString RowTipAt(int32_t row) const;
    // The number painted on a 0-based row; empty for none.
    QString LineNumberTextAt(int32_t row) const;

signals:
    // Only for the user's scrolling (scroll bars, wheel, keys, dragging), never
    // for SetTopLine / SetLeftChar / SetDisplayText.
    void OnUserVScroll();
    void OnUserHScroll();
    // OnKeyDown comes before the pane acts on the key, OnKeyUp after.
    void OnKeyDown(QKeyEvent* event);
    void OnKeyUp(QKeyEvent* event);
    // After the pane has placed the caret.
    void OnMouseDown();
    void OnMouseUp();
    // Not raised for popup menus or other windows coming to the front, where
    // the pane keeps the focus of its window.
    void OnEnter();
    void OnExit();
    // Local files dropped on the pane: one or two, none a folder, as the
    // system names them. Any other drop is refused.
    void OnFilesDropped(const QByteArrayList& paths);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void ApplyLook();
    void ApplyFontToLexer();
    void FontToUnnamedStyles();
    void BindKeys();
    void MoveToVisibleEdge(bool bottom, bool extend);
    long PositionAt(int line, int offset) const;
    void ScrollToShow(long position);
    int CharWidth() const;
    QFont PointSized(QFont font) const;
    void CheckScroll();
    void NoteScroll();
    // The pane no longer holds its window's focus: OnExit, once.
    void Leave();
    int ScintillaLines() const;
    // Gets a piece of the new text; `last` after the final one.
    using TPieceSink = std::function<void(std::string_view, bool last)>;
    // Writes the new text from the old; false when it stopped short.
    using TRewriter = std::function<bool(std::string_view old, const TPieceSink&)>;
    // Where the rewrite takes a place (0-based line and byte in it) and the
    // top line, and how many bytes it adds at most.
    struct TViewMove {
        std::function<void(long& line, long& column)> Place;
        std::function<void(long& top)> Top;
        size_t Growth = 0;
    };
    bool RewriteIsCheaper(TRowEdit how, size_t blocks) const;
    // The caret, anchor (0-based line and byte in it), top line and first
    // pixel column.
    struct TViewPlace {
        std::pair<long, long> Caret, Anchor;
        long Top, XOffset;
    };
    TViewPlace SaveView() const;
    // Where the view was, moved as the edit moves it (unless null).
    void RestoreView(TViewPlace view, const TViewMove* move);
    // False when the writing stopped short: the text is the old one. Else
    // the old document goes to `old` when given.
    // One reference of ours to an editor document, given back when it goes.
    // Not QsciDocument: showing again a document it kept alive leaves its
    // extra reference behind, and the whole text with it.
    class TDocumentRef {
    public:
        TDocumentRef() = default;
        TDocumentRef(QsciScintillaBase& owner, void* document);
        TDocumentRef(TDocumentRef&& other) noexcept;
        TDocumentRef& operator=(TDocumentRef&& other) noexcept;
        TDocumentRef(const TDocumentRef&) = delete;
        TDocumentRef& operator=(const TDocumentRef&) = delete;
        ~TDocumentRef();
        void* Get() const { return FDocument; }

    private:
        void Release();
        QsciScintillaBase* FOwner = nullptr;
        void* FDocument = nullptr;
    };
    bool Rewrite(const TRewriter& write, const TViewMove& move, TDocumentRef* old = nullptr);
    // Null shows a new, empty document.
    void ShowDocument(void* shown);
    bool KeptMatches(const std::vector<int32_t>& rows, size_t count) const;
    bool RestoreKept(const std::vector<int32_t>& rows, size_t count, const TViewMove& move);
    void SetDocumentOptions();
    size_t InsertRowsByBlocks(const std::vector<int32_t>& rows,
                              const std::function<bool()>& keepGoing);
    size_t InsertRowsInOnePass(const std::vector<int32_t>& rows,
                               const std::function<bool()>& keepGoing);
    void RemoveRowsByBlocks(const std::vector<int32_t>& rows, size_t count);
    void RemoveRowsInOnePass(const std::vector<int32_t>& rows, size_t count);
    void UpdateGutter();
    void PaintMarks();

    // ---- the colours of the changes (PaneChanges.cpp)
    void ClearDrawnChanges(bool everywhere);
    bool ChangesTip(const QPoint& at);
    class TTipFilter;
    void PaintLineNumbers();
    struct TDrawn {
        bool Valid = false;
        bool Any = false;           // a marker or an indicator was set
        int32_t First = 0, End = 0; // the rows set, [First, End)
        std::vector<QString> Tips;  // by row from First
    };
    bool FChangeColours = false;
    TChangesOf FChangesOf;
    TLineNumberOf FLineNumberOf;
    TDrawn FDrawn;
    TTipFilter* FTipFilter = nullptr;
    TScrollBars FBars;
    QFont FFont;
    int FRepaintSuspended = 0;
    int FProgramScroll = 0;
    int FKnownTop = 0;
    int FKnownX = 0;
    // The marks by 0-based row, one bit per image; rows past the end have
    // none. Drawn by the pane itself for the rows in view only, so any number
    // of marks costs one byte a row.
    std::vector<uint8_t> FMarks;
    int FMarkCount = 0;
    std::array<QImage, 3> FImages;
    // The document from before the filler rows Rows were written in, while
    // nothing else changed the pane.
    struct TKeptText {
        TDocumentRef Document;
        std::vector<int32_t> Rows;
    };
    std::unique_ptr<TKeptText> FKept;
    bool FNoRows = true;
    bool FHoldsFocus = false;
    // While the focus is away for a popup, another window or the menu bar:
    // watches where it lands.
    QMetaObject::Connection FFocusWatch;
};

// Suspends a pane's repainting for its lifetime, also when an exception
// leaves the scope.
class TRepaintLock {
public:
    explicit TRepaintLock(TTextPane& pane) : FPane(pane) { FPane.SuspendRepaint(); }
    ~TRepaintLock() { FPane.ResumeRepaint(); }
    TRepaintLock(const TRepaintLock&) = delete;
    TRepaintLock& operator=(const TRepaintLock&) = delete;

private:
    TTextPane& FPane;
};
