#pragma once

// What a pane shows of a side's lines, computed apart from any pane.

#include "CharDiff.h"
#include "CodePages.h"
#include "Comparison.h"

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

struct TDisplayText {
    // UTF-8, rows separated by "\n", no break after the last row.
    QByteArray Text;
    // Rows of the text; a side of one empty line still has one.
    int RowCount = 0;
    // 1-based pane lines that carry a difference mark or a filler mark,
    // ascending. Both are empty for a text shown without alignment.
    std::vector<int> DifferenceLines;
    std::vector<int> FillerLines;
};

// A line of more bytes is shown as its first bytes, about this many, and "…":
// the editor lays out the whole of a line to draw any of it, so a page of
// rows this long already takes a good part of the time a key may take to
// answer, and one of megabytes takes seconds. The line itself stays whole;
// only its shown form is cut.
inline constexpr size_t kLongestShownLine = size_t(1) << 13;

// The display form of one raw line: every tab becomes eight spaces (not tab
// stops), then the bytes are decoded, with `coding` on by the OEM code page
// of the pair, otherwise as UTF-8 with the ANSI code page for other bytes.
// A longer line than kLongestShownLine is cut, see there.
QByteArray DisplayLine(std::string_view line, bool coding, const TCodePagePair& pair);

// How DisplayLine shows each part of a raw line, piece by piece in order: a
// tab, a UTF-8 sequence, a byte through a code page (every byte beyond ASCII
// with `coding` on), and for a cut line the rest as the ellipsis. The shown
// pieces joined are DisplayLine's bytes, so ComputeByteDiff can point at the
// shown characters whose bytes differ.
std::vector<TShownPiece> ShownPieces(std::string_view line, bool coding, const TCodePagePair& pair);

// What differs between two facing file lines as the panes show them: the
// character diff of their shown forms, and where those are the same text,
// the shown characters whose bytes differ. Ranges are byte offsets into
// DisplayLine of each.
TCharDiff RowChanges(std::string_view left, std::string_view right, bool coding,
                     const TCodePagePair& pair, const TCompareOptions& options = {},
                     const TCharDiffLimits& limits = {});

// The pane text of a side. Without `rows` line i stands on row i and nothing
// is marked. With `rows` (one entry per line, rows ascending) every line
// stands on its row, the rows no line names are empty filler rows, and the
// marks follow the entries' Differs and the filler rows. Throws
// std::invalid_argument when `rows` does not hold one entry per line.
TDisplayText BuildDisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows,
                              bool coding, const TCodePagePair& pair);

// The Text of BuildDisplayText handed to `sink` piece by piece (a piece may
// end inside a line), so that a large text is never held whole; returns the
// RowCount. Throws as BuildDisplayText does.
int WriteDisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows, bool coding,
                     const TCodePagePair& pair, const std::function<void(std::string_view)>& sink);

// The same, with the text written on a thread of its own while `sink` takes
// the pieces on this one, a few pieces ahead at most. What `sink` throws ends
// the writing and comes out of here, as does what the writing throws.
int WriteDisplayTextAside(const TLineList& lines, const std::vector<TSyncLine>* rows, bool coding,
                          const TCodePagePair& pair,
                          const std::function<void(std::string_view)>& sink);

// The size of the plain display text when no byte needs changing (no tab, no
// byte beyond ASCII): room to reserve before writing it.
size_t DisplaySizeHint(const TLineList& lines);

// The 0-based filler rows of an aligned side: the rows no entry names, up to
// the last entry.
std::vector<int32_t> FillerRows(const std::vector<TSyncLine>& rows);

// The 1-based pane lines of the differing lines of an aligned side.
std::vector<int> DifferenceLines(const std::vector<TSyncLine>& rows);
