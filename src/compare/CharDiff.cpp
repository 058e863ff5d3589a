#include "CharDiff.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// One compared unit of a displayed line: a code point, or under
// IgnoreWhiteSpace a whole run of blanks; Begin..End are its bytes.
struct TElement {
    uint32_t Value;
    int32_t Begin, End;
};

constexpr uint32_t kBlank = ' ';
// Bytes that are not part of valid UTF-8 get values no code point has.
constexpr uint32_t kStrayByte = 0x110000;

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t';
}

// Length of the valid UTF-8 sequence at text[i], or 0.
int32_t SequenceLength(std::string_view text, size_t i, uint32_t& value) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        value = b;
        return 1;
    }
    int32_t length;
    uint32_t least;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        value = b & 0x1Fu;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        value = b & 0x0Fu;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        value = b & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + size_t(length) > text.size())
        return 0;
    for (int32_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + size_t(k));
        if ((c & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (c & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

uint32_t Fold(uint32_t value, const TCompareOptions& options) {
    return options.IgnoreCase && value >= 'A' && value <= 'Z' ? value - 'A' + 'a' : value;
}

// The elements of a displayed line; false when it has more than limit.
bool Elements(std::string_view text, const TCompareOptions& options, int32_t limit,
              std::vector<TElement>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (options.IgnoreWhiteSpace && IsBlankByte(text[i])) {
            const size_t begin = i;
            while (i < text.size() && IsBlankByte(text[i]))
                ++i;
            // Blanks at the ends count as none, so they are never compared.
            if (begin != 0 && i != text.size())
                out.push_back({kBlank, int32_t(begin), int32_t(i)});
        } else {
            uint32_t value = 0;
            int32_t length = SequenceLength(text, i, value);
            if (length == 0) {
                value = kStrayByte + static_cast<unsigned char>(text[i]);
                length = 1;
            }
            out.push_back({Fold(value, options), int32_t(i), int32_t(i) + length});
            i += size_t(length);
        }
        if (int32_t(out.size()) > limit)
            return false;
    }
    return true;
}

bool IsWordValue(uint32_t value) {
    if (value >= kStrayByte)
        return true; // a letter of some code page, most likely
    return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
           (value >= '0' && value <= '9') || value == '_' || value >= 0x80;
}

bool IsBlankValue(uint32_t value) {
    return value == ' ' || value == '\t' || value == 0xA0;
}

// A stretch of the two element sequences: equal, or changed (either side may
// be empty). Starts and lengths count elements.
struct TSegment {
    bool Equal;
    int32_t Left, LeftCount, Right, RightCount;
};

// Where the furthest path on diagonal k after d edits comes from, given the
// furthest x of every diagonal after d - 1 edits (prev, diagonal kk at
// kk + d - 1, -1 where none): its x after the edit, and whether the edit
// was a step down (an element of b) rather than right (one of a). Paths
// never leave the n by m grid. False when no path reaches the diagonal.
bool Arrive(const int32_t* prev, int32_t d, int32_t k, int32_t n, int32_t m, int32_t& x,
            bool& down) {
    int32_t fromAbove = -1, fromLeft = -1;
    if (k + 1 <= d - 1) {
        const int32_t px = prev[k + 1 + d - 1];
        if (px >= 0 && px - k <= m)
            fromAbove = px;
    }
    if (k - 1 >= -(d - 1)) {
        const int32_t px = prev[k - 1 + d - 1];
        if (px >= 0 && px + 1 <= n)
            fromLeft = px + 1;
    }
    if (fromAbove < 0 && fromLeft < 0)
        return false;
    down = fromAbove >= fromLeft;
    x = down ? fromAbove : fromLeft;
    return true;
}

// Myers' greedy O(ND) search over the elements aFrom..aFrom+n of a and
// bFrom..bFrom+m of b; false when the edit distance exceeds maxCost.
// Appends the segments in order.
bool ShortestEdit(const std::vector<TElement>& a, int32_t aFrom, int32_t n,
                  const std::vector<TElement>& b, int32_t bFrom, int32_t m, int32_t maxCost,
                  std::vector<TSegment>& out) {
    std::vector<uint32_t> va(static_cast<size_t>(n)), vb(static_cast<size_t>(m));
    for (int32_t i = 0; i < n; ++i)
        va[size_t(i)] = a[size_t(aFrom) + size_t(i)].Value;
    for (int32_t i = 0; i < m; ++i)
        vb[size_t(i)] = b[size_t(bFrom) + size_t(i)].Value;
    const int32_t most = std::min(n + m, maxCost);
    // The furthest x of diagonal k after d edits is trace[d * d + k + d].
    std::vector<int32_t> trace;
    trace.reserve(size_t(most + 1) * size_t(most + 1));
    int32_t found = -1;
    for (int32_t d = 0; d <= most && found < 0; ++d) {
        trace.resize(size_t(d + 1) * size_t(d + 1), -1);
        int32_t* const v = trace.data() + size_t(d) * size_t(d);
        const int32_t* const prev = d > 0 ? trace.data() + size_t(d - 1) * size_t(d - 1) : nullptr;
        for (int32_t k = -d; k <= d; k += 2) {
            int32_t x = 0;
            bool down = false;
            if (d > 0 && !Arrive(prev, d, k, n, m, x, down))
                continue;
            int32_t y = x - k;
            if (y < 0 || y > m)
                continue;
            while (x < n && y < m && va[size_t(x)] == vb[size_t(y)]) {
                ++x;
                ++y;
            }
            v[k + d] = x;
            if (x == n && y == m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0)
        return false;

    // Walk back from (n, m), collecting single steps, then join them.
    struct TStep {
        int32_t X, Y;
        int kind; // 0 equal, 1 left only, 2 right only
    };
    std::vector<TStep> steps;
    int32_t x = n, y = m;
    for (int32_t d = found; d > 0; --d) {
        const int32_t* const prev = trace.data() + size_t(d - 1) * size_t(d - 1);
        const int32_t k = x - y;
        int32_t arrived = 0;
        bool down = false;
        Arrive(prev, d, k, n, m, arrived, down);
        const int32_t prevK = down ? k + 1 : k - 1;
        const int32_t prevX = prev[prevK + d - 1], prevY = prevX - prevK;
        while (x > arrived) {
            --x;
            --y;
            steps.push_back({x, y, 0});
        }
        if (down)
            steps.push_back({prevX, prevY, 2});
        else
            steps.push_back({prevX, prevY, 1});
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        steps.push_back({x, y, 0});
    }
    std::reverse(steps.begin(), steps.end());
    for (const TStep& s : steps) {
        const bool equal = s.kind == 0;
        if (out.empty() || out.back().Equal != equal)
            out.push_back({equal, aFrom + s.X, 0, bFrom + s.Y, 0});
        TSegment& last = out.back();
        if (s.kind != 2)
            ++last.LeftCount;
        if (s.kind != 1)
            ++last.RightCount;
    }
    return true;
}

// Joins neighbours of the same kind and drops empty segments.
void Normalise(std::vector<TSegment>& segments) {
    std::vector<TSegment> out;
    for (const TSegment& s : segments) {
        if (s.LeftCount == 0 && s.RightCount == 0)
            continue;
        if (!out.empty() && out.back().Equal == s.Equal) {
            out.back().LeftCount += s.LeftCount;
            out.back().RightCount += s.RightCount;
        } else {
            out.push_back(s);
        }
    }
    segments.swap(out);
}

int32_t Size(const TSegment& s) {
    return std::max(s.LeftCount, s.RightCount);
}

// An equality between two changes that is no longer than either of them is
// noise to the reader ("a1b2c" against "a3b4c" reads better as one change
// "1b2" to "3b4"); it joins them. Repeated, since a join makes a larger
// change that may swallow the next equality.
void JoinShortEqualities(std::vector<TSegment>& segments) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 1; i + 1 < segments.size(); ++i) {
            TSegment& e = segments[i];
            if (!e.Equal || segments[i - 1].Equal || segments[i + 1].Equal)
                continue;
            if (e.LeftCount <= Size(segments[i - 1]) && e.LeftCount <= Size(segments[i + 1])) {
                e.Equal = false;
                changed = true;
            }
        }
        if (changed)
            Normalise(segments);
    }
}

// Counts the word elements of seq from `from` going by step (+1 or -1) while
// within [lo, hi).
int32_t WordRun(const std::vector<TElement>& seq, int32_t from, int32_t step, int32_t lo,
                int32_t hi) {
    int32_t count = 0;
    for (int32_t i = from; i >= lo && i < hi && IsWordValue(seq[size_t(i)].Value); i += step)
        ++count;
    return count;
}

// Whether change c covers more than half, on either side, of the word that
// `kept` equal word elements just before it (atStart) or just after it begin
// or end.
bool CoversMostOfWord(const std::vector<TElement>& a, const std::vector<TElement>& b,
                      const TSegment& c, int32_t kept, bool atStart) {
    for (int side = 0; side < 2; ++side) {
        const std::vector<TElement>& seq = side == 0 ? a : b;
        const int32_t start = side == 0 ? c.Left : c.Right;
        const int32_t end = start + (side == 0 ? c.LeftCount : c.RightCount);
        // The changed word elements next to the kept ones, and those of the
        // same word beyond the change when it lies inside the word.
        const int32_t changed =
            atStart ? WordRun(seq, start, 1, start, end) : WordRun(seq, end - 1, -1, start, end);
        const int32_t beyond = changed != end - start ? 0
                               : atStart              ? WordRun(seq, end, 1, 0, int32_t(seq.size()))
                                                      : WordRun(seq, start - 1, -1, 0, start);
        if (changed > 0 && changed * 2 > kept + changed + beyond)
            return true;
    }
    return false;
}

// Where a change cuts a word and covers most of it on either side, the
// word's equal part joins the change, so the whole word is marked.
void WidenToWords(const std::vector<TElement>& a, const std::vector<TElement>& b,
                  std::vector<TSegment>& segments) {
    for (size_t i = 0; i < segments.size(); ++i) {
        TSegment& c = segments[i];
        if (c.Equal)
            continue;
        if (i > 0 && segments[i - 1].Equal) {
            TSegment& e = segments[i - 1];
            const int32_t kept = WordRun(a, c.Left - 1, -1, e.Left, c.Left);
            if (kept > 0 && CoversMostOfWord(a, b, c, kept, true)) {
                e.LeftCount -= kept;
                e.RightCount -= kept;
                c.Left -= kept;
                c.Right -= kept;
                c.LeftCount += kept;
                c.RightCount += kept;
            }
        }
        if (i + 1 < segments.size() && segments[i + 1].Equal) {
            TSegment& e = segments[i + 1];
            const int32_t kept = WordRun(a, e.Left, 1, e.Left, e.Left + e.LeftCount);
            if (kept > 0 && CoversMostOfWord(a, b, c, kept, false)) {
                e.Left += kept;
                e.Right += kept;
                e.LeftCount -= kept;
                e.RightCount -= kept;
                c.LeftCount += kept;
                c.RightCount += kept;
            }
        }
    }
    Normalise(segments);
}

void AddRange(std::vector<TCharRange>& ranges, int32_t begin, int32_t end) {
    if (begin >= end)
        return;
    if (!ranges.empty() && ranges.back().End >= begin)
        ranges.back().End = std::max(ranges.back().End, end);
    else
        ranges.push_back({begin, end});
}

// The bytes of elements from..from+count of seq, added to ranges.
void AddElements(const std::vector<TElement>& seq, int32_t from, int32_t count,
                 std::vector<TCharRange>& ranges) {
    if (count > 0)
        AddRange(ranges, seq[size_t(from)].Begin, seq[size_t(from + count - 1)].End);
}

bool AllBlank(const std::vector<TElement>& seq, int32_t from, int32_t count) {
    for (int32_t i = from; i < from + count; ++i)
        if (!IsBlankValue(seq[size_t(i)].Value))
            return false;
    return true;
}

// Nothing but blanks from `from` to the end of seq.
bool BlankToEnd(const std::vector<TElement>& seq, int32_t from) {
    return AllBlank(seq, from, int32_t(seq.size()) - from);
}

} // namespace

const char* RowDifferenceKey(TRowDifference reason) {
    switch (reason) {
    case TRowDifference::Text:
        return "Text";
    case TRowDifference::WhiteSpace:
        return "WhiteSpace";
    case TRowDifference::TrailingBlanks:
        return "TrailingBlanks";
    case TRowDifference::TabsAndBlanks:
        return "TabsAndBlanks";
    case TRowDifference::Encoding:
        return "Encoding";
    case TRowDifference::Bytes:
        return "Bytes";
    }
    return "Text";
}

TCharDiff ComputeCharDiff(std::string_view left, std::string_view right,
                          const TCharDiffLimits& limits, const TCompareOptions& options) {
    TCharDiff result;
    // Equal keys are equal element sequences; a line too long to diff may
    // still be the same text and have its bytes looked at.
    if (options.Any() ? CompareKey(left, options) == CompareKey(right, options) : left == right)
        return result;
    std::vector<TElement> a, b;
    if (!Elements(left, options, limits.MaxLength, a) ||
        !Elements(right, options, limits.MaxLength, b)) {
        result.Kind = TCharDiffKind::RowOnly;
        return result;
    }
    const int32_t n = int32_t(a.size()), m = int32_t(b.size());
    int32_t prefix = 0;
    while (prefix < n && prefix < m && a[size_t(prefix)].Value == b[size_t(prefix)].Value)
        ++prefix;
    if (prefix == n && prefix == m)
        return result; // SameText
    int32_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           a[size_t(n - 1 - suffix)].Value == b[size_t(m - 1 - suffix)].Value)
        ++suffix;

    // Every edit is a changed element, so an edit longer than the share a
    // mostly different pair starts at needs not be finished. Blanks alone are
    // shown whatever their share, so a pair that differs only in blanks may
    // go on to the cost bound.
    const auto nonBlankSame = [&] {
        int32_t i = prefix, j = prefix;
        for (;;) {
            while (i < n - suffix && IsBlankValue(a[size_t(i)].Value))
                ++i;
            while (j < m - suffix && IsBlankValue(b[size_t(j)].Value))
                ++j;
            if (i == n - suffix || j == m - suffix)
                return i == n - suffix && j == m - suffix;
            if (a[size_t(i++)].Value != b[size_t(j++)].Value)
                return false;
        }
    };
    const int64_t shareBound = int64_t(limits.MaxChangedShare * double(n + m));
    const int32_t maxCost =
        nonBlankSame() ? limits.MaxCost : int32_t(std::min<int64_t>(limits.MaxCost, shareBound));

    std::vector<TSegment> segments;
    if (prefix > 0)
        segments.push_back({true, 0, prefix, 0, prefix});
    if (!ShortestEdit(a, prefix, n - prefix - suffix, b, prefix, m - prefix - suffix, maxCost,
                      segments)) {
        result.Kind = TCharDiffKind::RowOnly;
        return result;
    }
    if (suffix > 0)
        segments.push_back({true, n - suffix, suffix, m - suffix, suffix});
    Normalise(segments);

    // What differs is said from the exact edit, before the clean-up widens it.
    bool blanksOnly = true, atEnds = true;
    for (const TSegment& s : segments) {
        if (s.Equal)
            continue;
        blanksOnly =
            blanksOnly && AllBlank(a, s.Left, s.LeftCount) && AllBlank(b, s.Right, s.RightCount);
        atEnds = atEnds && BlankToEnd(a, s.Left) && BlankToEnd(b, s.Right);
    }
    if (blanksOnly)
        result.Reason = atEnds ? TRowDifference::TrailingBlanks : TRowDifference::WhiteSpace;

    JoinShortEqualities(segments);
    WidenToWords(a, b, segments);
    JoinShortEqualities(segments);

    int64_t changed = 0;
    for (const TSegment& s : segments) {
        if (s.Equal)
            continue;
        changed += s.LeftCount + s.RightCount;
        AddElements(a, s.Left, s.LeftCount, result.Left);
        AddElements(b, s.Right, s.RightCount, result.Right);
    }
    // Blanks alone are shown however much of the line they are: there is
    // nothing else to see.
    if (!blanksOnly && double(changed) > limits.MaxChangedShare * double(n + m)) {
        result.Left.clear();
        result.Right.clear();
        result.Kind = TCharDiffKind::RowOnly;
        result.Reason = TRowDifference::Text;
        return result;
    }
    result.Kind = TCharDiffKind::Changes;
    return result;
}

namespace {

// One compared unit of a raw line and how it is shown.
struct TCell {
    std::string Key; // shown bytes, as compared
    std::string Raw; // raw bytes, as compared
    int32_t ShownBegin, ShownEnd;
    TShownPiece::TKind Kind;
};

std::string FoldBytes(std::string_view text, const TCompareOptions& options) {
    std::string out(text);
    if (options.IgnoreCase)
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
    return out;
}

bool AllBlankBytes(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsBlankByte);
}

std::vector<TCell> Cells(std::string_view raw, std::string_view shown,
                         const std::vector<TShownPiece>& pieces, const TCompareOptions& options) {
    std::vector<TCell> cells;
    int32_t rawAt = 0, shownAt = 0;
    for (const TShownPiece& p : pieces) {
        if (p.RawEnd < rawAt || p.ShownEnd < shownAt || size_t(p.RawEnd) > raw.size() ||
            size_t(p.ShownEnd) > shown.size())
            throw std::invalid_argument("shown pieces do not fit the line");
        const std::string_view pieceShown =
            shown.substr(size_t(shownAt), size_t(p.ShownEnd - shownAt));
        const std::string_view pieceRaw = raw.substr(size_t(rawAt), size_t(p.RawEnd - rawAt));
        if (options.IgnoreWhiteSpace && AllBlankBytes(pieceShown) && AllBlankBytes(pieceRaw)) {
            // A run of blanks is one blank, however it is made.
            if (!cells.empty() && cells.back().Key == " " && cells.back().Raw == " ")
                cells.back().ShownEnd = p.ShownEnd;
            else
                cells.push_back({" ", " ", shownAt, p.ShownEnd, p.Kind});
        } else {
            cells.push_back({FoldBytes(pieceShown, options), FoldBytes(pieceRaw, options), shownAt,
                             p.ShownEnd, p.Kind});
        }
        rawAt = p.RawEnd;
        shownAt = p.ShownEnd;
    }
    if (size_t(rawAt) != raw.size() || size_t(shownAt) != shown.size())
        throw std::invalid_argument("shown pieces do not fit the line");
    if (options.IgnoreWhiteSpace) {
        if (!cells.empty() && cells.back().Key == " " && cells.back().Raw == " ")
            cells.pop_back();
        if (!cells.empty() && cells.front().Key == " " && cells.front().Raw == " ")
            cells.erase(cells.begin());
    }
    return cells;
}

} // namespace

TCharDiff ComputeByteDiff(std::string_view leftRaw, std::string_view leftShown,
                          const std::vector<TShownPiece>& leftPieces, std::string_view rightRaw,
                          std::string_view rightShown, const std::vector<TShownPiece>& rightPieces,
                          const TCompareOptions& options) {
    const std::vector<TCell> a = Cells(leftRaw, leftShown, leftPieces, options);
    const std::vector<TCell> b = Cells(rightRaw, rightShown, rightPieces, options);
    TCharDiff result;
    bool encoding = false, bytes = false, textDiffers = false;
    // Cells are taken in groups that show the same text: a tab against eight
    // blanks is one group.
    size_t i = 0, j = 0;
    while ((i < a.size() || j < b.size()) && !textDiffers) {
        std::string keyA, keyB, rawA, rawB;
        const size_t firstA = i, firstB = j;
        bool tab = false, codePage = false;
        const auto take = [&](const TCell& c, std::string& key, std::string& rawOut) {
            key += c.Key;
            rawOut += c.Raw;
            tab = tab || c.Kind == TShownPiece::Tab;
            codePage = codePage || c.Kind == TShownPiece::CodePage;
        };
        do {
            // The shorter side grows; a side that has run out leaves it to the other.
            if (j >= b.size() || (keyA.size() <= keyB.size() && i < a.size()))
                take(a[i++], keyA, rawA);
            else
                take(b[j++], keyB, rawB);
        } while (keyA.size() != keyB.size() && (i < a.size() || j < b.size()));
        if (keyA != keyB) {
            textDiffers = true;
            break;
        }
        if (rawA == rawB)
            continue;
        encoding = encoding || codePage;
        bytes = bytes || (!codePage && !tab);
        for (size_t k = firstA; k < i; ++k)
            AddRange(result.Left, a[k].ShownBegin, a[k].ShownEnd);
        for (size_t k = firstB; k < j; ++k)
            AddRange(result.Right, b[k].ShownBegin, b[k].ShownEnd);
    }
    if (textDiffers || encoding) {
        // The whole line: its encoding differs, or the shown texts do not
        // even agree, so no part can be pointed at.
        result.Left.clear();
        result.Right.clear();
        AddRange(result.Left, 0, int32_t(leftShown.size()));
        AddRange(result.Right, 0, int32_t(rightShown.size()));
        result.Kind = TCharDiffKind::Changes;
        result.Reason = encoding && !textDiffers ? TRowDifference::Encoding : TRowDifference::Bytes;
        return result;
    }
    if (result.Left.empty() && result.Right.empty())
        return result; // SameText
    result.Kind = TCharDiffKind::Changes;
    result.Reason = bytes ? TRowDifference::Bytes : TRowDifference::TabsAndBlanks;
    return result;
}
