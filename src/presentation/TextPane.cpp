#include "TextPane.h"

#include "CustomLexers.h"
#include "DesignFonts.h"
#include "DroppedFiles.h"
#include "MarkImages.h"
#include "PaneKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <Qsci/qscilexer.h>
#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kMarkMargin = 0;
constexpr int kMarkMarginWidth = 22;
constexpr int kEdgeColumn = 999;
constexpr int kAllMarksMask = (1 << kMarkImageCount) - 1;
// Room for the horizontal scroll range before the longest line is known,
// so that a pane can follow its neighbour's first column.
constexpr int kInitialScrollColumns = 1024;

constexpr int kDesignFontPixels = 12;
// The editor's default keeps 1024.
constexpr unsigned long kMeasuredRuns = 16384;

int ScintillaKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Down:
        return QsciScintillaBase::SCK_DOWN;
    case Qt::Key_Up:
        return QsciScintillaBase::SCK_UP;
    case Qt::Key_Left:
        return QsciScintillaBase::SCK_LEFT;
    case Qt::Key_Right:
        return QsciScintillaBase::SCK_RIGHT;
    case Qt::Key_Home:
        return QsciScintillaBase::SCK_HOME;
    case Qt::Key_End:
        return QsciScintillaBase::SCK_END;
    case Qt::Key_PageUp:
        return QsciScintillaBase::SCK_PRIOR;
    case Qt::Key_PageDown:
        return QsciScintillaBase::SCK_NEXT;
    case Qt::Key_Delete:
        return QsciScintillaBase::SCK_DELETE;
    case Qt::Key_Insert:
        return QsciScintillaBase::SCK_INSERT;
    case Qt::Key_Backspace:
        return QsciScintillaBase::SCK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QsciScintillaBase::SCK_RETURN;
    default:
        return qtKey; // letters and digits are their own codes
    }
}

int ScintillaModifiers(Qt::KeyboardModifiers modifiers) {
    int result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= QsciScintillaBase::SCMOD_SHIFT;
    if (modifiers & Qt::ControlModifier)
        result |= QsciScintillaBase::SCMOD_CTRL;
    if (modifiers & Qt::AltModifier)
        result |= QsciScintillaBase::SCMOD_ALT;
    return result;
}

bool KeepsWindowFocus(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

// Marks a scroll made by the program: the user-scroll signals stay quiet, and
// the position reached becomes the one later user scrolling is measured from.
class TTextPane::TProgramScroll {
public:
    explicit TProgramScroll(TTextPane& pane) : FPane(pane) { ++FPane.FProgramScroll; }
    ~TProgramScroll() {
        --FPane.FProgramScroll;
        FPane.NoteScroll();
    }
    TProgramScroll(const TProgramScroll&) = delete;
    TProgramScroll& operator=(const TProgramScroll&) = delete;

private:
    TTextPane& FPane;
};

TTextPane::TTextPane(TScrollBars bars, QWidget* parent) : QsciScintilla(parent), FBars(bars) {
    FFont = QFont(DesignFonts::Pane());
    FFont.setStyleHint(QFont::TypeWriter);
    FFont.setPixelSize(kDesignFontPixels);
    FFont = PointSized(FFont);

    SetDocumentOptions();
    SendScintilla(SCI_SETMULTIPLESELECTION, 0L);
    SendScintilla(SCI_SETWRAPMODE, SC_WRAP_NONE);
    setReadOnly(true);
    setFolding(NoFoldStyle);
    setAutoCompletionSource(AcsNone);
    setCaretLineVisible(false);
    setIndentationGuides(false);

    setMargins(1);
    for (int image = 0; image < kMarkImageCount; ++image)
        FImages[size_t(image)] = MarkImageRgba(image);

    SendScintilla(SCI_SETHSCROLLBAR, 1L);
    SendScintilla(SCI_SETVSCROLLBAR, FBars == TScrollBars::Both ? 1L : 0L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    // Any row may stand at the top, down to the last line: difference
    // navigation puts a block's first row there, and coupled panes of
    // different lengths keep showing the same rows.
    SendScintilla(SCI_SETENDATLASTLINE, 0L);
    // The editor lays out every shown row whole. Rows once laid out are kept
    // for the page, and the widths of short runs of one style (the words of
    // a highlighted text) for many pages: scrolling through long lines then
    // measures mostly what it has not seen yet.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    SendScintilla(SCI_SETPOSITIONCACHE, kMeasuredRuns);

    ApplyLook();
    const int scrollWidth = kInitialScrollColumns * CharWidth();
    SendScintilla(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(scrollWidth));
    BindKeys();

    // Every way Scintilla scrolls ends in these; only the program's own
    // scrolls are filtered out (TProgramScroll).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TTextPane::CheckScroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TTextPane::CheckScroll);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TTextPane::CheckScroll);
    NoteScroll();
}

TTextPane::~TTextPane() = default;

// What belongs to the document rather than to the view.
void TTextPane::SetDocumentOptions() {
    setUtf8(true);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
}

void TTextPane::ApplyLook() {
    if (!lexer()) {
        setFont(FFont);
        FontToUnnamedStyles();
    }
    setMarginType(kMarkMargin, SymbolMarginColor);
    setMarginWidth(kMarkMargin, kMarkMarginWidth);
    setMarginMarkerMask(kMarkMargin, kAllMarksMask);
    setMarginSensitivity(kMarkMargin, false);
    setMarginBackgroundColor(kMarkMargin, QApplication::palette().color(QPalette::Button));
    setEdgeMode(EdgeLine);
    setEdgeColumn(kEdgeColumn);
    setSelectionBackgroundColor(Qt::black);
    setSelectionForegroundColor(Qt::white);
}

void TTextPane::BindKeys() {
    SendScintilla(SCI_CLEARALLCMDKEYS);
    for (const TPaneKeyBinding& binding : PaneKeyTable()) {
        if (binding.Action != TPaneKeyAction::Editor)
            continue;
        const long definition =
            ScintillaKey(binding.Key) + (ScintillaModifiers(binding.Modifiers) << 16);
        SendScintilla(SCI_ASSIGNCMDKEY, static_cast<unsigned long>(definition),
                      static_cast<long>(binding.Command));
    }
}

int TTextPane::CharWidth() const {
    const long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), " ");
    return width > 0 ? static_cast<int>(width) : 1;
}

// Opens the read-only pane for a change by the program. Modification notices
// are off meanwhile: QScintilla turns each into work proportional to the
// position changed, which would make row-by-row changes of a large text
// quadratic.
//
// The scroll bars are quiet meanwhile too: every change of their range posts
// a layout of the scroll area, which for tens of thousands of inserted rows
// costs more than inserting them. Once the edit is done, a bar whose range
// changed says so once.
class TTextPane::TProgramEdit {
public:
    explicit TProgramEdit(TTextPane& pane)
        : FScroll(pane), FPane(pane), FReadOnly(pane.isReadOnly()),
          FEventMask(pane.SendScintilla(SCI_GETMODEVENTMASK)),
          FBars{TQuietBar(pane.verticalScrollBar()), TQuietBar(pane.horizontalScrollBar())} {
        FPane.SendScintilla(SCI_SETMODEVENTMASK, 0UL);
        FPane.setReadOnly(false);
        // Whatever changes now, the text kept from before the last filler
        // rows no longer matches.
        FPane.FKept.reset();
    }
    ~TProgramEdit() {
        FPane.DropChangeColours();
        FPane.setReadOnly(FReadOnly);
        FPane.SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(FEventMask));
    }
    TProgramEdit(const TProgramEdit&) = delete;
    TProgramEdit& operator=(const TProgramEdit&) = delete;

private:
    class TQuietBar {
    public:
        explicit TQuietBar(QScrollBar* bar)
            : FBar(bar), FWasBlocked(bar->blockSignals(true)), FMinimum(bar->minimum()),
              FMaximum(bar->maximum()) {}
        ~TQuietBar() {
            FBar->blockSignals(FWasBlocked);
            if (!FWasBlocked && (FBar->minimum() != FMinimum || FBar->maximum() != FMaximum))
                emit FBar->rangeChanged(FBar->minimum(), FBar->maximum());
        }
        TQuietBar(const TQuietBar&) = delete;
        TQuietBar& operator=(const TQuietBar&) = delete;

    private:
        QScrollBar* FBar;
        bool FWasBlocked;
        int FMinimum, FMaximum;
    };

    TProgramScroll FScroll;
    TTextPane& FPane;
    bool FReadOnly;
    long FEventMask;
    std::array<TQuietBar, 2> FBars;
};

TTextPane::TFill::TFill(TTextPane& pane, size_t sizeHint) : FPane(pane) {
    FPane.SuspendRepaint();
    // Clearing the text would pile every mark onto line 1; they keep their
    // line numbers instead.
    FMarks.swap(FPane.FMarks);
    FPane.FMarkCount = 0;
    FEdit = std::make_unique<TProgramEdit>(FPane);
    FPane.SendScintilla(SCI_CLEARALL);
    // Room for the whole text at once, so the buffer is not grown and copied
    // again and again while the pieces come in.
    FPane.SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(sizeHint + 1));
}

TTextPane::TFill::~TFill() {
    FPane.SendScintilla(SCI_EMPTYUNDOBUFFER);
    FEdit.reset();
    if (!FFinished)
        FPane.FNoRows = FPane.SendScintilla(SCI_GETLENGTH) == 0;
    FMarks.resize(std::min(FMarks.size(), size_t(FPane.ScintillaLines())));
    int count = 0;
    for (uint8_t bits : FMarks)
        count += std::popcount(bits);
    FPane.FMarks.swap(FMarks);
    FPane.FMarkCount = count;
    FPane.ResumeRepaint();
}

void TTextPane::TFill::Append(std::string_view utf8) {
    if (!utf8.empty())
        FPane.SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.data());
}

void TTextPane::TFill::Finish(int lineCount) {
    FFinished = true;
    FPane.FNoRows = FPane.SendScintilla(SCI_GETLENGTH) == 0 && lineCount <= 0;
}

void TTextPane::SetDisplayText(const QByteArray& utf8, int lineCount) {
    TFill fill(*this, size_t(utf8.size()));
    fill.Append(std::string_view(utf8.constData(), size_t(utf8.size())));
    fill.Finish(lineCount);
}

int TTextPane::ScintillaLines() const {
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

// The editor always holds one line, empty or not; whether the pane has rows
// at all is kept apart.
int TTextPane::LineCount() const {
    if (FNoRows)
        return 0;
    return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

int TTextPane::TopLine() const {
    return static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE)) + 1;
}

void TTextPane::SetTopLine(int line) {
    TProgramScroll scroll(*this);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(line - 1, 0)));
}

int TTextPane::LeftChar() const {
    return static_cast<int>(SendScintilla(SCI_GETXOFFSET)) / CharWidth() + 1;
}

void TTextPane::SetLeftChar(int column) {
    TProgramScroll scroll(*this);
    const int offset = std::max(column - 1, 0) * CharWidth();
    // The scroll bar would clamp an offset beyond its range and take the
    // pane back with it.
    const long needed = offset + viewport()->width();
    if (SendScintilla(SCI_GETSCROLLWIDTH) < needed)
        SendScintilla(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(needed));
    SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(offset));
}

int TTextPane::CaretLine() const {
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))) +
           1;
}

int TTextPane::CaretCol() const {
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    return static_cast<int>(SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos))) + 1;
}

void TTextPane::CaretToStart() {
    TProgramScroll scroll(*this);
    SendScintilla(SCI_GOTOPOS, 0UL);
}

void TTextPane::SetCaret(int line, int column) {
    TProgramScroll scroll(*this);
    const long last = std::max(0L, SendScintilla(SCI_GETLINECOUNT) - 1);
    const long row = std::clamp(long(line) - 1, 0L, last);
    const long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(row),
                                   static_cast<long>(std::max(column - 1, 0)));
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
}

void TTextPane::SelectWholeText() {
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return;
    // The view moves to the caret, but that is not the user scrolling: the
    // other pane stays where it is.
    TProgramScroll scroll(*this);
    SendScintilla(SCI_SETSEL, 0UL, length);
}

void TTextPane::CopySelection() const {
    const QString text = SelectedDisplayText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TTextPane::SelectionLines(int& first, int& last) const {
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    first =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start))) +
        1;
    last =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end))) + 1;
}

void TTextPane::ReplaceLine(int line, const QByteArray& utf8) {
    if (line < 1 || line > std::max(LineCount(), 1))
        throw std::out_of_range("TTextPane::ReplaceLine: no line " + std::to_string(line));
    if (utf8.contains('\n') || utf8.contains('\r'))
        throw std::invalid_argument("TTextPane::ReplaceLine: text holds a line break");
    const auto row = static_cast<unsigned long>(line - 1);
    TProgramEdit edit(*this);
    SendScintilla(SCI_SETTARGETSTART,
                  static_cast<unsigned long>(SendScintilla(SCI_POSITIONFROMLINE, row)));
    SendScintilla(SCI_SETTARGETEND,
                  static_cast<unsigned long>(SendScintilla(SCI_GETLINEENDPOSITION, row)));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    FNoRows = false;
}

void TTextPane::InsertEmptyLine(int row0) {
    const int count = LineCount();
    if (row0 < 0 || row0 > count)
        throw std::out_of_range("TTextPane::InsertEmptyLine: no row " + std::to_string(row0));
    InsertEmptyRows({row0});
}

namespace {

// A block of adjacent rows ends before `end` or where the next row is not
// the one right after.
size_t BlockEnd(const std::vector<int32_t>& rows, size_t begin, size_t end) {
    size_t next = begin + 1;
    while (next < end && rows[next] == rows[next - 1] + 1)
        ++next;
    return next;
}

size_t BlockCount(const std::vector<int32_t>& rows, size_t count) {
    size_t blocks = 0;
    for (size_t begin = 0; begin < count; begin = BlockEnd(rows, begin, count))
        ++blocks;
    return blocks;
}

// Each block put in or taken out on its own costs about a microsecond of the
// editor's bookkeeping; writing the whole text anew costs a few nanoseconds a
// byte. With more blocks than one per this many bytes, the text is written anew.
// Below a few hundred blocks either way is quick, and by blocks keeps the rest
// of the text where it is.
constexpr size_t kBytesPerBlockForRewrite = 256;
constexpr size_t kFewestBlocksForRewrite = 256;

// Rows of the rewritten text are handed over in pieces this large.
constexpr size_t kRewritePiece = size_t(1) << 18;

// Rows written between two questions whether to go on.
constexpr size_t kRowsBetweenAsks = size_t(1) << 16;

} // namespace

bool TTextPane::RewriteIsCheaper(TRowEdit how, size_t blocks) const {
    if (how != TRowEdit::Auto)
        return how == TRowEdit::Rewrite;
    return blocks >= kFewestBlocksForRewrite &&
           blocks > size_t(SendScintilla(SCI_GETLENGTH)) / kBytesPerBlockForRewrite;
}

// The new text goes into a document of its own, while the old one is kept to
// be read from and, when the writing is told to stop, to go back to at once.
// It goes in through one reserved buffer, as a fill does. The view and the
// caret stay where the editor would have kept them.
TTextPane::TViewPlace TTextPane::SaveView() const {
    const auto placeOf = [this](long position) {
        const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
        return std::pair<long, long>(
            line, position - SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    };
    return {placeOf(SendScintilla(SCI_GETCURRENTPOS)), placeOf(SendScintilla(SCI_GETANCHOR)),
            SendScintilla(SCI_GETFIRSTVISIBLELINE), SendScintilla(SCI_GETXOFFSET)};
}

void TTextPane::RestoreView(TViewPlace view, const TViewMove* move) {
    if (move) {
        move->Place(view.Caret.first, view.Caret.second);
        move->Place(view.Anchor.first, view.Anchor.second);
        move->Top(view.Top);
    }
    const auto positionOf = [this](std::pair<long, long> place) {
        const long start =
            SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(place.first));
        const long end =
            SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(place.first));
        return start < 0 ? SendScintilla(SCI_GETLENGTH) : std::min(start + place.second, end);
    };
    SendScintilla(SCI_SETANCHOR, static_cast<unsigned long>(positionOf(view.Anchor)));
    SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(positionOf(view.Caret)));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(view.Top, 0L)));
    SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(view.XOffset));
}

// The new text goes into a document of its own, while the old one is kept to
// be read from and, when the writing is told to stop, to go back to at once.
// It goes in through one reserved buffer, as a fill does. The view and the
// caret stay where the editor would have kept them.
TTextPane::TDocumentRef::TDocumentRef(QsciScintillaBase& owner, void* document)
    : FOwner(&owner), FDocument(document) {
    if (FDocument)
        FOwner->SendScintilla(SCI_ADDREFDOCUMENT, 0UL, FDocument);
}

TTextPane::TDocumentRef::TDocumentRef(TDocumentRef&& other) noexcept
    : FOwner(std::exchange(other.FOwner, nullptr)),
      FDocument(std::exchange(other.FDocument, nullptr)) {}

TTextPane::TDocumentRef& TTextPane::TDocumentRef::operator=(TDocumentRef&& other) noexcept {
    if (this != &other) {
        Release();
        FOwner = std::exchange(other.FOwner, nullptr);
        FDocument = std::exchange(other.FDocument, nullptr);
    }
    return *this;
}

TTextPane::TDocumentRef::~TDocumentRef() {
    Release();
}

void TTextPane::TDocumentRef::Release() {
    if (FDocument)
        FOwner->SendScintilla(SCI_RELEASEDOCUMENT, 0UL, FDocument);
    FDocument = nullptr;
}

bool TTextPane::Rewrite(const TRewriter& write, const TViewMove& move, TDocumentRef* old) {
    const long length = SendScintilla(SCI_GETLENGTH);
    const std::string_view text(
        static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), size_t(length));
    const TViewPlace view = SaveView();
    TDocumentRef plain(*this, SendScintillaPtrResult(SCI_GETDOCPOINTER));
    bool completed = false;
    {
        TProgramEdit edit(*this);
        QsciLexer* const shownLexer = lexer();
        ShowDocument(nullptr);
        SetDocumentOptions();
        // The lexer belongs to the document; taken on while it is empty, it
        // styles nothing yet.
        if (shownLexer)
            setLexer(shownLexer);
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(length) + 1 + move.Growth);
        std::string piece;
        piece.reserve(kRewritePiece + 4096);
        completed = write(text, [this, &piece](std::string_view part, bool last) {
            piece.append(part);
            if (piece.size() >= kRewritePiece || (last && !piece.empty())) {
                SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(piece.size()), piece.data());
                piece.clear();
            }
        });
        if (!completed)
            ShowDocument(plain.Get());
        SendScintilla(SCI_EMPTYUNDOBUFFER);
    }
    RestoreView(view, completed ? &move : nullptr);
    if (completed && old)
        *old = std::move(plain);
    return completed;
}

// Rows just put in by writing the text anew come out again by going back to
// the text kept from before, at once.
bool TTextPane::KeptMatches(const std::vector<int32_t>& rows, size_t count) const {
    return FKept && count == FKept->Rows.size() &&
           std::equal(rows.begin(), rows.begin() + long(count), FKept->Rows.begin());
}

bool TTextPane::RestoreKept(const std::vector<int32_t>& rows, size_t count, const TViewMove& move) {
    if (!KeptMatches(rows, count))
        return false;
    // The edit lets the kept text go; the reference taken here keeps it
    // until the pane shows it.
    const TDocumentRef plain(*this, FKept->Document.Get());
    const TViewPlace view = SaveView();
    {
        TProgramEdit edit(*this);
        ShowDocument(plain.Get());
    }
    RestoreView(view, &move);
    return true;
}

// A document shown again is styled again as it is shown: what a lexer knew
// of the lines it passed over belongs to the one shown before.
void TTextPane::ShowDocument(void* shown) {
    SendScintilla(SCI_SETDOCPOINTER, 0UL, shown);
    SendScintilla(SCI_STARTSTYLING, 0UL, 0L);
    if (auto* lines = qobject_cast<TLineLexer*>(lexer()))
        lines->ForgetSkipped();
}

void TTextPane::ReleaseKeptText() {
    FKept.reset();
}

size_t TTextPane::InsertEmptyRows(const std::vector<int32_t>& rows,
                                  const std::function<bool()>& keepGoing, TRowEdit how) {
    const size_t done = RewriteIsCheaper(how, BlockCount(rows, rows.size()))
                            ? InsertRowsInOnePass(rows, keepGoing)
                            : InsertRowsByBlocks(rows, keepGoing);
    // The marks move down with their rows: a merge of the old rows with the
    // new empty ones, whose places are final.
    if (!FMarks.empty() && done > 0 && size_t(rows[0]) < FMarks.size()) {
        std::vector<uint8_t> moved;
        moved.reserve(FMarks.size() + done);
        size_t next = 0;
        for (uint8_t bits : FMarks) {
            for (; next < done && size_t(rows[next]) <= moved.size(); ++next)
                moved.push_back(0);
            moved.push_back(bits);
        }
        FMarks.swap(moved);
        UpdateGutter();
    }
    return done;
}

size_t TTextPane::InsertRowsByBlocks(const std::vector<int32_t>& rows,
                                     const std::function<bool()>& keepGoing) {
    size_t done = 0;
    TProgramEdit edit(*this);
    std::string breaks;
    while (done < rows.size()) {
        if (done > 0 && keepGoing && !keepGoing())
            break;
        // A block of adjacent rows is one insertion of that many breaks, a
        // block of very many a few, so that a stop is seen between them.
        const size_t end = std::min(BlockEnd(rows, done, rows.size()), done + kRowsBetweenAsks);
        const int32_t row = rows[done];
        const int count = LineCount();
        if (row < 0 || row > count || (done > 0 && row <= rows[done - 1]))
            throw std::out_of_range("TTextPane::InsertEmptyRows: no row " + std::to_string(row));
        breaks.assign(end - done, '\n');
        if (count == 0) {
            // The editor's one line becomes the pane's first row.
            FNoRows = false;
            breaks.pop_back();
        }
        if (!breaks.empty()) {
            if (row == count && count > 0)
                SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(breaks.size()), breaks.data());
            else
                SendScintilla(SCI_INSERTTEXT,
                              static_cast<uintptr_t>(SendScintilla(
                                  SCI_POSITIONFROMLINE, static_cast<unsigned long>(row))),
                              breaks.c_str());
        }
        done = end;
    }
    return done;
}

// The rows of the result, in order: an empty one where the next of `rows`
// stands, else the next row of the text. Told to stop, the pane keeps its
// text as it was: no row was put in.
size_t TTextPane::InsertRowsInOnePass(const std::vector<int32_t>& rows,
                                      const std::function<bool()>& keepGoing) {
    const auto oldRows = size_t(LineCount());
    for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k] < 0 || size_t(rows[k]) > oldRows + k || (k > 0 && rows[k] <= rows[k - 1]))
            throw std::out_of_range("TTextPane::InsertEmptyRows: no row " +
                                    std::to_string(rows[k]));
    size_t done = 0;
    TViewMove move;
    move.Growth = rows.size();
    // The editor keeps a place where text is put in before it or at the
    // start of its line, and moves it down with text put in above it.
    move.Place = [&rows, &done](long& line, long& column) {
        for (size_t begin = 0; begin < done; begin = BlockEnd(rows, begin, done))
            if (rows[begin] < line || (rows[begin] == line && column > 0))
                line += long(BlockEnd(rows, begin, done) - begin);
    };
    move.Top = [&rows, &done](long& top) {
        for (size_t begin = 0; begin < done; begin = BlockEnd(rows, begin, done))
            if (rows[begin] < top)
                top += long(BlockEnd(rows, begin, done) - begin);
    };
    TDocumentRef plain;
    const bool completed = Rewrite(
        [&](std::string_view old, const TPieceSink& sink) {
            size_t at = 0;    // where the next old row begins
            size_t taken = 0; // old rows written
            for (size_t row = 0; taken < oldRows || done < rows.size(); ++row) {
                if (row > 0)
                    sink("\n", false);
                if (done < rows.size() && size_t(rows[done]) == row) {
                    ++done;
                } else {
                    const size_t end = std::min(old.find('\n', at), old.size());
                    sink(old.substr(at, end - at), false);
                    at = end + 1;
                    ++taken;
                }
                if ((row + 1) % kRowsBetweenAsks == 0 && keepGoing && !keepGoing())
                    return false;
            }
            sink({}, true);
            return true;
        },
        move, &plain);
    if (!completed)
        return 0;
    if (done > 0)
        FNoRows = false;
    FKept = std::make_unique<TKeptText>(TKeptText{std::move(plain), rows});
    return done;
}

void TTextPane::RemoveEmptyRows(const std::vector<int32_t>& rows, size_t count, TRowEdit how) {
    count = std::min(count, rows.size());
    if ((how != TRowEdit::ByBlocks && KeptMatches(rows, count)) ||
        RewriteIsCheaper(how, BlockCount(rows, count)))
        RemoveRowsInOnePass(rows, count);
    else
        RemoveRowsByBlocks(rows, count);
    if (!FMarks.empty() && count > 0) {
        std::vector<uint8_t> kept;
        kept.reserve(FMarks.size());
        size_t next = 0;
        for (size_t row = 0; row < FMarks.size(); ++row) {
            if (next < count && size_t(rows[next]) == row) {
                FMarkCount -= std::popcount(FMarks[row]);
                ++next;
                continue;
            }
            kept.push_back(FMarks[row]);
        }
        FMarks.swap(kept);
        UpdateGutter();
    }
}

void TTextPane::RemoveRowsByBlocks(const std::vector<int32_t>& rows, size_t count) {
    TProgramEdit edit(*this);
    // From the last block up: the editor's gap stands after the last row
    // put in, so it moves back over the text once, and each block still
    // stands at its row, the ones above it being in place.
    size_t end = count;
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const auto row = static_cast<unsigned long>(rows[begin]);
        const auto length = static_cast<long>(end - begin);
        const long lines = SendScintilla(SCI_GETLINECOUNT);
        long from = SendScintilla(SCI_POSITIONFROMLINE, row);
        if (long(row) + length >= lines) // rows appended at the end: their breaks precede them
            from = SendScintilla(SCI_GETLINEENDPOSITION, row - 1);
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), length);
        end = begin;
    }
}

// Every row but the ones named, joined again.
void TTextPane::RemoveRowsInOnePass(const std::vector<int32_t>& rows, size_t count) {
    TViewMove move;
    // The editor takes a place on a row taken out to the start of the row
    // that follows, and moves what lies below up; the top line moves up with
    // rows taken out above it.
    move.Place = [&rows, count](long& line, long& column) {
        long removed = 0;
        for (size_t k = 0; k < count && rows[k] <= line; ++k) {
            if (rows[k] == line)
                column = 0;
            else
                ++removed;
        }
        line -= removed;
    };
    move.Top = [&rows, count](long& top) {
        for (size_t end = count; end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
                --begin;
            if (rows[begin] < top)
                top = std::max(top - long(end - begin), 0L);
            end = begin;
        }
    };
    if (RestoreKept(rows, count, move))
        return;
    Rewrite(
        [&](std::string_view old, const TPieceSink& sink) {
            size_t at = 0;
            size_t next = 0;
            bool first = true;
            for (size_t row = 0; at <= old.size(); ++row) {
                const size_t end = std::min(old.find('\n', at), old.size());
                if (next < count && size_t(rows[next]) == row) {
                    ++next;
                } else {
                    if (!first)
                        sink("\n", false);
                    first = false;
                    sink(old.substr(at, end - at), false);
                }
                at = end + 1;
            }
            sink({}, true);
            return true;
        },
        move);
}

void TTextPane::AddMark(int line, int image) {
    if (image < 0 || image >= kMarkImageCount)
        throw std::out_of_range("TTextPane::AddMark: no image " + std::to_string(image));
    if (line < 1 || line > ScintillaLines())
        return;
    const auto row = size_t(line - 1);
    if (row >= FMarks.size())
        FMarks.resize(row + 1);
    const auto bit = uint8_t(1u << image);
    if (FMarks[row] & bit)
        return; // a second mark of the same image draws nothing new
    FMarks[row] |= bit;
    ++FMarkCount;
    UpdateGutter();
}

void TTextPane::AddMarks(const std::vector<int>& lines, int image) {
    std::vector<int32_t> rows(lines.begin(), lines.end());
    for (int32_t& row : rows)
        --row;
    AddMarkRows(rows, image);
}

void TTextPane::AddMarkRows(const std::vector<int32_t>& rows, int image) {
    if (image < 0 || image >= kMarkImageCount)
        throw std::out_of_range("TTextPane::AddMarks: no image " + std::to_string(image));
    const int last = ScintillaLines();
    const auto bit = uint8_t(1u << image);
    for (int32_t row : rows) {
        if (row < 0 || row >= last)
            continue;
        if (size_t(row) >= FMarks.size())
            FMarks.resize(std::max(size_t(row) + 1, size_t(last)));
        if (!(FMarks[size_t(row)] & bit)) {
            FMarks[size_t(row)] |= bit;
            ++FMarkCount;
        }
    }
    UpdateGutter();
}

int TTextPane::MarkAt(int line) const {
    if (line < 1 || size_t(line) > FMarks.size())
        return -1;
    const uint8_t bits = FMarks[size_t(line - 1)];
    return bits ? std::countr_zero(bits) : -1;
}

bool TTextPane::RemoveMark(int line) {
    const int image = MarkAt(line);
    if (image < 0)
        return false;
    FMarks[size_t(line - 1)] &= uint8_t(~(1u << image));
    --FMarkCount;
    UpdateGutter();
    return true;
}

void TTextPane::ClearMarks() {
    const bool had = FMarkCount > 0;
    FMarks.clear();
    FMarks.shrink_to_fit();
    FMarkCount = 0;
    if (had)
        UpdateGutter();
}

int TTextPane::MarkCount() const {
    return FMarkCount;
}

void TTextPane::UpdateGutter() {
    DropChangeColours();
    if (!RepaintSuspended())
        viewport()->update(QRect(0, 0, kMarkMarginWidth, viewport()->height()));
}

void TTextPane::paintEvent(QPaintEvent* e) {
    if (auto* lines = qobject_cast<TLineLexer*>(lexer())) {
        const long top =
            SendScintilla(SCI_DOCLINEFROMVISIBLE,
                          static_cast<unsigned long>(SendScintilla(SCI_GETFIRSTVISIBLELINE)));
        lines->StyleSkippedLines(top, top + SendScintilla(SCI_LINESONSCREEN) + 1);
    }
    DrawChangesInView();
    QsciScintilla::paintEvent(e);
    if (FMarkCount > 0)
        PaintMarks();
    if (FLineNumberOf)
        PaintLineNumbers();
}

// Drawn as the editor draws its own margin symbols: over the margin's
// background, row by row from the top, each image centred on its row (lower
// images first), so that an image taller than a row reaches into its
// neighbours and the next row's image covers what it overlaps.
void TTextPane::PaintMarks() {
    const int height = static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, 0UL));
    if (height <= 0)
        return;
    const auto top = size_t(SendScintilla(SCI_GETFIRSTVISIBLELINE));
    const size_t end = std::min(FMarks.size(), top + size_t(viewport()->height() / height) + 2);
    if (top >= end)
        return;
    // Drawn again at the screen's scale when it changes (another screen).
    const qreal scale = viewport()->devicePixelRatioF();
    if (FImages[0].devicePixelRatio() != scale)
        for (int image = 0; image < kMarkImageCount; ++image)
            FImages[size_t(image)] = MarkImageRgba(image, scale);
    QPainter painter(viewport());
    painter.setClipRect(QRect(0, 0, kMarkMarginWidth, viewport()->height()));
    const double left = (kMarkMarginWidth - kMarkImageSize) / 2.0;
    for (size_t row = top; row < end; ++row) {
        const uint8_t bits = FMarks[row];
        if (!bits)
            continue;
        const double y = double(row - top) * height + (height - kMarkImageSize) / 2.0;
        for (int image = 0; image < kMarkImageCount; ++image)
            if (bits & (1u << image))
                painter.drawImage(QPointF(left, y), FImages[size_t(image)]);
    }
}

void TTextPane::SuspendRepaint() {
    if (FRepaintSuspended++ == 0)
        setUpdatesEnabled(false);
}

void TTextPane::ResumeRepaint() {
    if (FRepaintSuspended == 0)
        return;
    if (--FRepaintSuspended == 0) {
        setUpdatesEnabled(true);
        viewport()->update();
    }
}

void TTextPane::SetHighlighter(QsciLexer* newLexer) {
    TProgramScroll scroll(*this);
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0) {
        setLexer(newLexer);
    } else {
        // QScintilla styles the whole text when it takes a lexer, which for a
        // large file costs far more than showing it. Without the text there is
        // nothing to style; given back, it is styled as it is shown. The marks
        // stay: the same text comes back.
        const QByteArray text(
            static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length);
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        const long anchor = SendScintilla(SCI_GETANCHOR);
        const int top = TopLine();
        const long xOffset = SendScintilla(SCI_GETXOFFSET);
        {
            TProgramEdit edit(*this);
            SendScintilla(SCI_CLEARALL);
        }
        setLexer(newLexer);
        {
            TProgramEdit edit(*this);
            SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
            SendScintilla(SCI_EMPTYUNDOBUFFER);
        }
        SendScintilla(SCI_SETANCHOR, static_cast<unsigned long>(anchor));
        SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(caret));
        SetTopLine(top);
        SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
    }
    ApplyFontToLexer();
    ApplyLook();
}

void TTextPane::ApplyFontToLexer() {
    QsciLexer* current = lexer();
    if (!current)
        return;
    const auto adapt = [this](QFont font) {
        font.setFamily(FFont.family());
        font.setPointSizeF(FFont.pointSizeF());
        return font;
    };
    current->setDefaultFont(adapt(current->defaultFont()));
    for (int style = 0; style <= STYLE_MAX; ++style)
        if (!current->description(style).isEmpty())
            current->setFont(adapt(current->font(style)), style);
    FontToUnnamedStyles();
}

// Every style counts for the row height, also one no text is drawn in. A
// style the lexer names nothing for keeps the font QScintilla gave it when
// the lexer came or went (its own default, or the application's font), so it
// is given the pane's family and size.
void TTextPane::FontToUnnamedStyles() {
    const QsciLexer* current = lexer();
    const QByteArray family = FFont.family().toUtf8();
    const auto size = static_cast<long>(FFont.pointSizeF() * double(SC_FONT_SIZE_MULTIPLIER));
    for (int style = 0; style <= STYLE_MAX; ++style) {
        if (current && !current->description(style).isEmpty())
            continue;
        const auto id = static_cast<unsigned long>(style);
        SendScintilla(SCI_STYLESETFONT, id, family.constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, id, size);
    }
}

void TTextPane::SetPaneFont(const QString& name, int pointSize) {
    QFont font = FFont;
    if (!name.isEmpty())
        font.setFamily(name);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    SetPaneFont(font);
}

// Scintilla sizes its styles in points only.
QFont TTextPane::PointSized(QFont font) const {
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / std::max(logicalDpiY(), 1));
    return font;
}

void TTextPane::SetPaneFont(const QFont& font) {
    TProgramScroll scroll(*this);
    FFont = PointSized(font);
    if (lexer()) {
        ApplyFontToLexer();
    } else {
        setFont(FFont);
        FontToUnnamedStyles();
    }
}

void TTextPane::NoteScroll() {
    FKnownTop = static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
    FKnownX = static_cast<int>(SendScintilla(SCI_GETXOFFSET));
}

void TTextPane::CheckScroll() {
    if (FProgramScroll > 0)
        return;
    const int top = static_cast<int>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
    int x = static_cast<int>(SendScintilla(SCI_GETXOFFSET));
    const bool vertical = top != FKnownTop;
    const bool horizontal = x != FKnownX;
    // A page of the scroll bar is not a whole number of columns; snapping to
    // one keeps a following pane exactly in line.
    if (const int width = CharWidth(); horizontal && x % width != 0) {
        TProgramScroll scroll(*this);
        x -= x % width;
        SendScintilla(SCI_SETXOFFSET, static_cast<unsigned long>(x));
    }
    FKnownTop = top;
    FKnownX = x;
    if (vertical)
        emit OnUserVScroll();
    if (horizontal)
        emit OnUserHScroll();
}

bool TTextPane::event(QEvent* e) {
    // Menu shortcuts come before the keystroke table.
    if (e->type() == QEvent::ShortcutOverride) {
        e->ignore();
        return true;
    }
    return QsciScintilla::event(e);
}

void TTextPane::MoveToVisibleEdge(bool bottom, bool extend) {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    long line = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    if (bottom)
        line += std::max(SendScintilla(SCI_LINESONSCREEN), 1L) - 1;
    line = std::clamp(line, 0L, lines - 1);
    const long column =
        SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
    const long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), column);
    if (extend)
        SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(pos));
    else
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
}

void TTextPane::keyPressEvent(QKeyEvent* e) {
    emit OnKeyDown(e);
    const TPaneKeyBinding* binding = FindPaneKey(e->key(), e->modifiers());
    e->accept();
    if (!binding)
        return;
    switch (binding->Action) {
    case TPaneKeyAction::Editor:
        QsciScintilla::keyPressEvent(e);
        break;
    case TPaneKeyAction::PageTop:
    case TPaneKeyAction::PageTopExtend:
        MoveToVisibleEdge(false, binding->Action == TPaneKeyAction::PageTopExtend);
        break;
    case TPaneKeyAction::PageBottom:
    case TPaneKeyAction::PageBottomExtend:
        MoveToVisibleEdge(true, binding->Action == TPaneKeyAction::PageBottomExtend);
        break;
    case TPaneKeyAction::SelectAll:
        SelectWholeText();
        break;
    case TPaneKeyAction::Copy:
        CopySelection();
        break;
    case TPaneKeyAction::Nothing:
        break;
    }
    CheckScroll();
}

void TTextPane::keyReleaseEvent(QKeyEvent* e) {
    QsciScintilla::keyReleaseEvent(e);
    emit OnKeyUp(e);
}

void TTextPane::mousePressEvent(QMouseEvent* e) {
    QsciScintilla::mousePressEvent(e);
    emit OnMouseDown();
}

void TTextPane::mouseReleaseEvent(QMouseEvent* e) {
    QsciScintilla::mouseReleaseEvent(e);
    CheckScroll();
    emit OnMouseUp();
}

// The window's focus stays with the pane while a popup menu is open, another
// window is active or the menu bar opened from the keyboard reaches the
// menus: leaving and coming back is not a change of focus. Where the focus
// lands when it comes back decides: in another control, the pane was left.
void TTextPane::focusInEvent(QFocusEvent* e) {
    QsciScintilla::focusInEvent(e);
    disconnect(FFocusWatch);
    if (!FHoldsFocus) {
        FHoldsFocus = true;
        emit OnEnter();
    }
}

void TTextPane::focusOutEvent(QFocusEvent* e) {
    QsciScintilla::focusOutEvent(e);
    if (!FHoldsFocus)
        return;
    if (!KeepsWindowFocus(e->reason())) {
        Leave();
        return;
    }
    disconnect(FFocusWatch);
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && !qobject_cast<QMenuBar*>(now))
            Leave();
    });
}

void TTextPane::Leave() {
    disconnect(FFocusWatch);
    if (!FHoldsFocus)
        return;
    FHoldsFocus = false;
    emit OnExit();
}

void TTextPane::wheelEvent(QWheelEvent* e) {
    // Scrolled here rather than through the scroll bars: the left pane has no
    // vertical bar, and Ctrl would zoom, which the panes do not do.
    QPoint steps = e->angleDelta();
    if ((e->modifiers() & Qt::ShiftModifier) && steps.x() == 0)
        steps = QPoint(steps.y(), 0);
    const int lines = -steps.y() * QApplication::wheelScrollLines() / 120;
    const int columns = -steps.x() * QApplication::wheelScrollLines() / 120;
    if (lines != 0 || columns != 0)
        SendScintilla(SCI_LINESCROLL, static_cast<unsigned long>(columns),
                      static_cast<long>(lines));
    e->accept();
    CheckScroll();
}

QString TTextPane::TextFrom(int line) const {
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLENGTH);
    if (start < 0 || end <= start)
        return {};
    // bytes() ends in a NUL of its own.
    return QString::fromUtf8(bytes(static_cast<int>(start), static_cast<int>(end)).chopped(1));
}

int TTextPane::CaretOffset() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long start = SendScintilla(SCI_POSITIONFROMLINE,
                                     static_cast<unsigned long>(SendScintilla(
                                         SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    if (caret <= start)
        return 0;
    return static_cast<int>(
        QString::fromUtf8(bytes(static_cast<int>(start), static_cast<int>(caret)).chopped(1))
            .size());
}

bool TTextPane::CaretStartsSelection() const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    return caret == SendScintilla(SCI_GETSELECTIONSTART) &&
           caret < SendScintilla(SCI_GETSELECTIONEND);
}

long TTextPane::PositionAt(int line, int offset) const {
    const auto row = static_cast<unsigned long>(std::max(line - 1, 0));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, row);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, row);
    if (start < 0 || offset <= 0 || end <= start)
        return std::max(start, 0L);
    const QString text =
        QString::fromUtf8(bytes(static_cast<int>(start), static_cast<int>(end)).chopped(1));
    return start + QStringView(text).left(offset).toUtf8().size();
}

void TTextPane::ScrollToShow(long position) {
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION,
                                                    static_cast<unsigned long>(position))) +
                     1;
    const int visible = std::max(static_cast<int>(SendScintilla(SCI_LINESONSCREEN)), 1);
    if (line < TopLine())
        SetTopLine(line);
    else if (line > TopLine() + visible - 1)
        SetTopLine(line - visible + 1);

    // Sideways in whole columns, as LeftChar counts them.
    const long lineStart =
        SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long textLeft =
        SendScintilla(SCI_POINTXFROMPOSITION, 0UL, lineStart) + SendScintilla(SCI_GETXOFFSET);
    const long columns = std::max((viewport()->width() - textLeft) / CharWidth(), 1L);
    const long caretColumn =
        SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(position)); // 0-based
    const long first = LeftChar() - 1;
    if (caretColumn < first)
        SetLeftChar(static_cast<int>(caretColumn) + 1);
    else if (caretColumn > first + columns - 1)
        SetLeftChar(static_cast<int>(caretColumn - columns + 1) + 1);
}

void TTextPane::SelectFound(int line, int offset, int endLine, int endOffset) {
    TProgramScroll scroll(*this);
    const long start = PositionAt(line, offset);
    const long end = PositionAt(endLine, endOffset);
    ScrollToShow(start);
    // These two move neither the view nor the caret policy's margins.
    SendScintilla(SCI_SETANCHOR, static_cast<unsigned long>(end));
    SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(start));
    SendScintilla(SCI_CHOOSECARETX);
}

// Only files are taken, never text: the panes are read-only. The editor's
// own drag handling is left out, so its drop caret never shows.
void TTextPane::dragEnterEvent(QDragEnterEvent* e) {
    dragMoveEvent(e);
}

void TTextPane::dragMoveEvent(QDragMoveEvent* e) {
    if (DroppedTextFiles(*e->mimeData()).isEmpty())
        e->ignore();
    else
        e->acceptProposedAction();
}

void TTextPane::dragLeaveEvent(QDragLeaveEvent* e) {
    e->accept();
}

void TTextPane::dropEvent(QDropEvent* e) {
    const QByteArrayList paths = DroppedTextFiles(*e->mimeData());
    if (paths.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit OnFilesDropped(paths);
}
