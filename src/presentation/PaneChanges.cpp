// The colours of the changes and the line numbers of a text pane: set with
// background markers, an indicator and margin texts for the rows around the
// view only, so a text of millions of rows costs no more than a page.
#include "TextPane.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

// Markers and an indicator no lexer and no margin uses: background markers
// show in the text only when no margin shows them as symbols.
constexpr int kChangedRowMarker = 20;
constexpr int kFillerRowMarker = 21;
constexpr int kChangedCharIndicator = 20;
constexpr int kMarkMargin = 0;
constexpr int kNumberMargin = 1;
// Margins in use while line numbers are off; the number margin comes on top of these.
constexpr int kMarkMargins = 1;

// Light enough for every highlighter's colours to stay readable on them; the
// changed characters in a stronger shade of the same hue.
const QColor kChangedRowColour(255, 243, 196);
const QColor kChangedCharColour(255, 205, 96);
const QColor kFillerRowColour(230, 230, 230);

constexpr uint8_t kDifferenceBit = 1; // mark image 0
constexpr uint8_t kFillerBit = 2;     // mark image 1

} // namespace

// Catches tooltip events of the pane's viewport and hands their position, already in viewport
// coordinates, to ChangesTip. A true result ends the event there; other events pass on as usual.
// As a child of the pane it is deleted with it, so the reference stays valid for its working life.
class TTextPane::TTipFilter : public QObject {
public:
    explicit TTipFilter(TTextPane& pane) : QObject(&pane), FPane(pane) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            return FPane.ChangesTip(static_cast<QHelpEvent*>(event)->pos());
        return QObject::eventFilter(watched, event);
    }

private:
    TTextPane& FPane;
};

void TTextPane::SetChangeColours(bool on, TChangesOf changes) {
    // The filter also serves as the flag that the markers and the indicator are defined, so this
    // setup runs once per pane.
    if (!FTipFilter) {
        SendScintilla(SCI_MARKERDEFINE, kChangedRowMarker, SC_MARK_BACKGROUND);
        SendScintilla(SCI_MARKERSETBACK, kChangedRowMarker, kChangedRowColour);
        SendScintilla(SCI_MARKERDEFINE, kFillerRowMarker, SC_MARK_BACKGROUND);
        SendScintilla(SCI_MARKERSETBACK, kFillerRowMarker, kFillerRowColour);
        SendScintilla(SCI_INDICSETSTYLE, kChangedCharIndicator, INDIC_FULLBOX);
        SendScintilla(SCI_INDICSETFORE, kChangedCharIndicator, kChangedCharColour);
        SendScintilla(SCI_INDICSETALPHA, kChangedCharIndicator, 255L);
        SendScintilla(SCI_INDICSETOUTLINEALPHA, kChangedCharIndicator, 255L);
        // Drawn under the text, because the box is fully opaque and would otherwise hide the
        // characters.
        SendScintilla(SCI_INDICSETUNDER, kChangedCharIndicator, 1L);
        FTipFilter = new TTipFilter(*this);
        viewport()->installEventFilter(FTipFilter);
    }
    // Also drops the record of drawn rows, so the next DrawChangesInView draws again even if the
    // view has not moved.
    ClearDrawnChanges(true);
    FChangeColours = on;
    FChangesOf = on ? std::move(changes) : TChangesOf();
    viewport()->update();
}

// An empty function switches the numbers off. Otherwise largest sets the margin width, and the
// texts are fetched row by row while painting.
void TTextPane::SetLineNumbers(TLineNumberOf number, int32_t largest) {
    FLineNumberOf = std::move(number);
    if (!FLineNumberOf) {
        setMarginWidth(kNumberMargin, 0);
        setMargins(kMarkMargins);
    } else {
        setMargins(kMarkMargins + 1);
        // A plain background margin: the editor draws no numbers of its own here, PaintLineNumbers
        // does. The empty marker mask below keeps the row markers out of it, so they go on
        // colouring the text background.
        SendScintilla(SCI_SETMARGINTYPEN, kNumberMargin, SC_MARGIN_BACK);
        setMarginMarkerMask(kNumberMargin, 0);
        setMarginSensitivity(kNumberMargin, false);
        // One digit more than the largest number needs, as padding: 1234 is measured as 99999, and
        // anything up to 9 as 99.
        const QByteArray digits(QByteArray::number(std::max(largest, 9)).size() + 1, '9');
        const long width = SendScintilla(
            SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), digits.constData());
        setMarginWidth(kNumberMargin, int(width));
    }
    viewport()->update();
}

// Painted like the marks, for the rows in view, so the editor keeps nothing
// per row for them.
void TTextPane::PaintLineNumbers() {
    const long height = SendScintilla(SCI_TEXTHEIGHT, 0UL);
    // Scintilla counts one line even in an empty text, so a pane without rows is told apart by
    // FNoRows.
    const long lines = FNoRows ? 0 : SendScintilla(SCI_GETLINECOUNT);
    if (height <= 0 || lines <= 0)
        return;
    const int left = int(SendScintilla(SCI_GETMARGINWIDTHN, kMarkMargin));
    const int width = int(SendScintilla(SCI_GETMARGINWIDTHN, kNumberMargin));
    const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    // Two extra rows cover a partly visible last one: 500 pixels at 16 a row give 31 + 2. First
    // visible line plus offset is taken as the row, which holds while no line is wrapped or
    // folded.
    const long end = std::min(lines, top + viewport()->height() / height + 2);
    QPainter painter(viewport());
    painter.setClipRect(QRect(left, 0, width, viewport()->height()));
    QFont font = FFont;
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));
    for (long row = top; row < end; ++row) {
        const QString text = LineNumberTextAt(int32_t(row));
        if (text.isEmpty())
            continue;
        const QRect cell(left, int((row - top) * height), width - 3, int(height));
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

// Everything set so far taken away: the rows set (everywhere: the text may
// have changed under them, so wherever the editor keeps them now).
void TTextPane::ClearDrawnChanges(bool everywhere) {
    // Any is set once a marker has been added, so an uncoloured text costs no editor calls here.
    if (FDrawn.Any) {
        const long lines = SendScintilla(SCI_GETLINECOUNT);
        const long length = SendScintilla(SCI_GETLENGTH);
        // The clear calls below act on the current indicator, so it must be chosen first.
        SendScintilla(SCI_SETINDICATORCURRENT, kChangedCharIndicator);
        if (everywhere) {
            SendScintilla(SCI_MARKERDELETEALL, kChangedRowMarker);
            SendScintilla(SCI_MARKERDELETEALL, kFillerRowMarker);
            SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
        } else {
            // The text may have become shorter since the rows were drawn, so both ends are limited
            // to the lines there are now.
            const long first = std::min<long>(FDrawn.First, lines);
            const long end = std::min<long>(FDrawn.End, lines);
            for (long row = first; row < end; ++row) {
                // Removes one marker of each kind, which is enough because DrawChangesInView
                // clears the old rows before adding new ones.
                SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(row), kChangedRowMarker);
                SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(row), kFillerRowMarker);
            }
            if (first < end) {
                const long from = SendScintilla(SCI_POSITIONFROMLINE, first);
                const long to = end < lines ? SendScintilla(SCI_POSITIONFROMLINE, end) : length;
                SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from), to - from);
            }
        }
    }
    FDrawn = {};
}

// Colours the view plus a page on either side and does nothing while scrolling stays inside that
// range. With 480 pixels at 16 a row, page is 31; top 100 in a long text draws rows 69 to 161, and
// the next drawing comes when top falls below 69 or passes 131.
void TTextPane::DrawChangesInView() {
    if (!FChangeColours) {
        ClearDrawnChanges(true);
        return;
    }
    const long height = SendScintilla(SCI_TEXTHEIGHT, 0UL);
    const long lines = FNoRows ? 0 : SendScintilla(SCI_GETLINECOUNT);
    if (height <= 0 || lines <= 0) {
        ClearDrawnChanges(!FDrawn.Valid);
        return;
    }
    const long page = viewport()->height() / height + 1;
    const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long bottom = std::min(lines, top + page);
    if (FDrawn.Valid && top >= FDrawn.First && bottom <= FDrawn.End)
        return;
    // Without a valid record the stored range cannot tell where the colours are, so the whole text
    // is cleared.
    ClearDrawnChanges(!FDrawn.Valid);

    const auto first = int32_t(std::max(0L, top - page));
    const auto end = int32_t(std::min(lines, bottom + page));
    FDrawn.Valid = true;
    FDrawn.First = first;
    FDrawn.End = end;
    // One entry for each drawn row, empty unless filled below; RowTipAt relies on this size
    // matching First and End.
    FDrawn.Tips.assign(size_t(end - first), QString());
    // Needed again, since ClearDrawnChanges skips its own choice when nothing was drawn, and the
    // fill call uses the current indicator.
    SendScintilla(SCI_SETINDICATORCURRENT, kChangedCharIndicator);
    for (int32_t row = first; row < end; ++row) {
        const uint8_t bits = size_t(row) < FMarks.size() ? FMarks[size_t(row)] : 0;
        const auto line = static_cast<unsigned long>(row);
        // A row with both bits is coloured as a difference.
        if (bits & kDifferenceBit) {
            FDrawn.Any = true;
            SendScintilla(SCI_MARKERADD, line, kChangedRowMarker);
            if (FChangesOf) {
                // Asked for drawn difference rows only, so the work of finding the changed
                // characters is spread over scrolling.
                TRowChanges changes = FChangesOf(row);
                const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
                const long length = SendScintilla(SCI_GETLINEENDPOSITION, line) - start;
                for (const auto& [from, to] : changes.Ranges) {
                    // Ranges are Scintilla positions from the start of the line, so bytes and not
                    // characters. They are cut to the line without its line break: in a line of
                    // length 10, 8 to 15 becomes 8 to 10, and 12 to 15 becomes empty and is
                    // skipped.
                    const long b = std::clamp<long>(from, 0, length);
                    const long e = std::clamp<long>(to, b, length);
                    if (e > b)
                        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start + b),
                                      e - b);
                }
                FDrawn.Tips[size_t(row - first)] = std::move(changes.Tip);
            }
        } else if (bits & kFillerBit) {
            FDrawn.Any = true;
            SendScintilla(SCI_MARKERADD, line, kFillerRowMarker);
        }
    }
}

// Turns the mouse height into a row and shows that row's tip. A row without one hides a tip still
// showing and returns false, so the event takes its normal way.
bool TTextPane::ChangesTip(const QPoint& at) {
    const long height = SendScintilla(SCI_TEXTHEIGHT, 0UL);
    if (!FChangeColours || height <= 0)
        return false;
    const auto row = int32_t(SendScintilla(SCI_GETFIRSTVISIBLELINE) + at.y() / height);
    const QString tip = RowTipAt(row);
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(viewport()->mapToGlobal(at), tip, viewport());
    return true;
}

// Reads the markers back from the editor: 1 changed, 2 filler, 0 neither. A changed row far from
// the view also gives 0, as it has not been coloured yet.
int TTextPane::RowColourAt(int32_t row) const {
    const long bits = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(row));
    if (bits & (1L << kChangedRowMarker))
        return 1;
    if (bits & (1L << kFillerRowMarker))
        return 2;
    return 0;
}

std::vector<std::pair<int32_t, int32_t>> TTextPane::CharColoursAt(int32_t row) const {
    std::vector<std::pair<int32_t, int32_t>> ranges;
    const auto line = static_cast<unsigned long>(row);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    long at = start;
    while (at < end) {
        // Steps from one indicator boundary to the next, coloured or not, limited to this line.
        // With 3 to 6 coloured in a line of 10, the stops are 3, 6 and 10, and only the stretch
        // from 3 is kept.
        const long next = std::min(
            end, SendScintilla(SCI_INDICATOREND, kChangedCharIndicator, static_cast<long>(at)));
        // Without progress the loop would never end.
        if (next <= at)
            break;
        if (SendScintilla(SCI_INDICATORVALUEAT, kChangedCharIndicator, static_cast<long>(at)))
            ranges.emplace_back(int32_t(at - start), int32_t(next - start));
        at = next;
    }
    return ranges;
}

QString TTextPane::RowTipAt(int32_t row) const {
    if (!FDrawn.Valid || row < FDrawn.First || row >= FDrawn.End)
        return {};
    return FDrawn.Tips[size_t(row - FDrawn.First)];
}

QString TTextPane::LineNumberTextAt(int32_t row) const {
    if (!FLineNumberOf || row < 0 || row >= LineCount())
        return {};
    const int32_t number = FLineNumberOf(row);
    // Zero or a negative number means no number: the text is empty and the painter leaves that
    // row's cell blank.
    return number > 0 ? QString::number(number) : QString();
}
