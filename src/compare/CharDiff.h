#pragma once

// Which characters of two facing lines differ, for drawing them. Works on the
// displayed form of the lines (UTF-8, as the panes hold it), so the ranges
// are byte offsets into the displayed lines, the positions the editor uses;
// tabs already expanded and the coding switch already applied cannot shift
// them. A range never splits a UTF-8 sequence.

#include "CompareOptions.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Bytes Begin..End (half-open) of a displayed line.
struct TCharRange {
    int32_t Begin, End;
    bool operator==(const TCharRange&) const = default;
};

struct TCharDiffLimits {
    // Lines of more code points than this (either side) get no ranges.
    int32_t MaxLength = 4000;
    // The search gives up beyond this many inserted plus deleted code points
    // (its time and memory grow with the square of it).
    int32_t MaxCost = 300;
    // A pair whose changed code points exceed this share of both lines'
    // code points together counts as mostly different (unless only blanks
    // differ, which are marked however many they are).
    double MaxChangedShare = 0.5;
};

// Why a row differs, beyond which characters do; a stable name for each
// value is given by RowDifferenceKey (the window turns it into a tooltip).
enum class TRowDifference {
    // The characters marked differ; nothing more to say.
    Text,
    // Only blanks differ (a tab is shown as blanks, so tabs count here too).
    WhiteSpace,
    // Only blanks at the end of a line differ.
    TrailingBlanks,
    // The same text shown; a tab on one side, blanks on the other.
    TabsAndBlanks,
    // The same text shown, encoded differently (say UTF-8 against a legacy
    // code page byte). The whole line is marked.
    Encoding,
    // The same text shown from different bytes, none of the above (bytes
    // beyond the shown part of a cut line, or two bytes a code page shows
    // alike).
    Bytes,
};
const char* RowDifferenceKey(TRowDifference reason);

enum class TCharDiffKind {
    // Left and Right hold the changed ranges (at least one range in all).
    Changes,
    // Too long, too costly or mostly different: colour the row only.
    RowOnly,
    // The displayed lines are equal (under the options): if the row differs
    // its bytes do; ask ComputeByteDiff.
    SameText,
};

struct TCharDiff {
    TCharDiffKind Kind = TCharDiffKind::SameText;
    TRowDifference Reason = TRowDifference::Text;
    // Ascending, disjoint, non-empty, not touching; empty unless Changes.
    std::vector<TCharRange> Left, Right;
};

// The changed characters of two displayed lines. With options, characters
// compare as the lines' keys do: ASCII letters without case, and a run of
// blanks as one blank, none at the ends, so what the comparison ignores is
// never marked. A change is widened to whole words where it covers most of
// a word, and equal bits too short to read between two changes are joined
// into them.
TCharDiff ComputeCharDiff(std::string_view left, std::string_view right,
                          const TCharDiffLimits& limits = {}, const TCompareOptions& options = {});

// How one piece of a raw line is shown: raw bytes up to RawEnd became the
// displayed bytes up to ShownEnd (both offsets from the line's start, pieces
// in order, the last ending at the line's and the shown line's ends).
struct TShownPiece {
    enum TKind : uint8_t {
        // One valid UTF-8 sequence (or ASCII byte) shown as itself.
        Plain,
        // A tab, shown as blanks.
        Tab,
        // One byte shown through an 8-bit code page.
        CodePage,
        // The rest of a line too long to show, shown as an ellipsis.
        Cut,
    };
    int32_t RawEnd, ShownEnd;
    TKind Kind;
};

// For a row the comparison calls differing whose ComputeCharDiff said
// SameText: the displayed ranges whose raw bytes differ and why. Kind is
// Changes with ranges into the shown lines (the whole lines for Encoding),
// or SameText when even the bytes agree under the options. pieces come from
// the presentation's mapping of the raw line to its shown form (ShownPieces);
// throws std::invalid_argument when they do not fit the lines. Shown lines
// that are not the same text give the whole lines with the reason Bytes.
TCharDiff ComputeByteDiff(std::string_view leftRaw, std::string_view leftShown,
                          const std::vector<TShownPiece>& leftPieces, std::string_view rightRaw,
                          std::string_view rightShown, const std::vector<TShownPiece>& rightPieces,
                          const TCompareOptions& options = {});
