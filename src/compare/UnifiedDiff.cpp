#include "UnifiedDiff.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int64_t kContext = 3;

// A side as patch reads it. Its units are the side's lines, each with its
// break, then the tail cut after each LF; a patch line is the run of units up
// to one whose break ends in LF, or up to the end. Lone CRs and a last line
// that runs into the tail thus join units into one patch line.
class TPatchText {
public:
    TPatchText(const TLineList& lines, bool asSaved) : FLines(lines), FAsSaved(asSaved) {
        const std::string_view tail = lines.Tail();
        for (size_t from = 0; from < tail.size();) {
            const size_t lf = tail.find('\n', from);
            const size_t end = lf == std::string_view::npos ? tail.size() : lf + 1;
            FTail.push_back(tail.substr(from, end - from));
            from = end;
        }
        const int64_t units = Units();
        for (int64_t u = 0; u < units; ++u) {
            if (u == 0 || EndsInLf(u - 1))
                FStarts.push_back(u);
        }
        FStarts.push_back(units);
    }

    int64_t Units() const { return FLines.Count() + int64_t(FTail.size()); }
    bool IsLine(int64_t u) const { return u < FLines.Count(); }
    // The unit's bytes without its break; for a tail unit, all but its LF.
    std::string_view Content(int64_t u) const {
        if (IsLine(u))
            return FLines[int32_t(u)];
        const std::string_view piece = Tail(u);
        return piece.substr(0, piece.size() - BreakOf(u).size());
    }
    std::string_view BreakOf(int64_t u) const {
        if (!IsLine(u)) {
            const std::string_view piece = Tail(u);
            return piece.ends_with('\n') ? piece.substr(piece.size() - 1) : std::string_view();
        }
        const int32_t i = int32_t(u);
        if (!FAsSaved)
            return FLines.BreakAsRead(i);
        // As FormatLines writes the list.
        return i + 1 < FLines.Count() || !FLines.TailInLastLine() ? BreakBytes(FLines.Break())
                                                                  : std::string_view();
    }

    int64_t LineCount() const { return int64_t(FStarts.size()) - 1; }
    int64_t FirstUnit(int64_t p) const { return FStarts[size_t(p)]; }
    int64_t UnitCount(int64_t p) const { return FStarts[size_t(p) + 1] - FStarts[size_t(p)]; }
    // The patch line that begins with unit u, or -1 when u begins none.
    int64_t LineStartingAt(int64_t u) const {
        const auto found = std::lower_bound(FStarts.begin(), FStarts.end() - 1, u);
        return found != FStarts.end() - 1 && *found == u ? found - FStarts.begin() : -1;
    }
    // The patch line's bytes; a line without LF is the last and is followed
    // by patch's marker.
    void Append(std::string& out, int64_t p) const {
        const int64_t first = FirstUnit(p), end = first + UnitCount(p);
        for (int64_t u = first; u < end; ++u) {
            out.append(Content(u));
            out.append(BreakOf(u));
        }
        if (!EndsInLf(end - 1))
            out.append("\n\\ No newline at end of file\n");
    }

private:
    std::string_view Tail(int64_t u) const { return FTail[size_t(u - FLines.Count())]; }
    bool EndsInLf(int64_t u) const { return BreakOf(u).ends_with('\n'); }

    const TLineList& FLines;
    bool FAsSaved;
    std::vector<std::string_view> FTail;
    std::vector<int64_t> FStarts; // first unit of every patch line, then Units()
};

// For every left unit, the right unit it stands against in the comparison,
// or -1: equal lines on the same row, and the tails unit by unit when they
// are the same bytes. Ascending, as the rows are.
std::vector<int64_t> PairUnits(const TComparisonState& s, const TPatchText& left) {
    std::vector<int64_t> pair(size_t(left.Units()), -1);
    const auto& ls = s.FLeftSync;
    const auto& rs = s.FRightSync;
    if (ls.size() == size_t(s.FLeftLines.Count()) && rs.size() == size_t(s.FRightLines.Count())) {
        size_t j = 0;
        for (size_t i = 0; i < ls.size(); ++i) {
            if (ls[i].Differs)
                continue;
            while (j < rs.size() && rs[j].Row < ls[i].Row)
                ++j;
            if (j < rs.size() && rs[j].Row == ls[i].Row && !rs[j].Differs &&
                s.FLeftLines[int32_t(i)] == s.FRightLines[int32_t(j)])
                pair[i] = int64_t(j);
        }
    }
    if (s.FLeftLines.Tail() == s.FRightLines.Tail())
        for (int64_t k = 0; s.FLeftLines.Count() + k < left.Units(); ++k)
            pair[size_t(s.FLeftLines.Count() + k)] = s.FRightLines.Count() + k;
    return pair;
}

// For every left patch line, the right patch line of the same bytes it is
// kept as, or -1. Two patch lines are kept when their units stand against
// each other one by one with the same breaks.
std::vector<int64_t> MatchPatchLines(const TPatchText& left, const TPatchText& right,
                                     const std::vector<int64_t>& pair) {
    std::vector<int64_t> match(size_t(left.LineCount()), -1);
    for (int64_t p = 0; p < left.LineCount(); ++p) {
        const int64_t a = left.FirstUnit(p);
        const int64_t b = pair[size_t(a)];
        if (b < 0)
            continue;
        const int64_t q = right.LineStartingAt(b);
        const int64_t units = left.UnitCount(p);
        if (q < 0 || right.UnitCount(q) != units)
            continue;
        bool same = true;
        for (int64_t k = 0; same && k < units; ++k)
            same = pair[size_t(a + k)] == b + k && left.BreakOf(a + k) == right.BreakOf(b + k);
        if (same)
            match[size_t(p)] = q;
    }
    return match;
}

// Patch lines [LeftFirst, LeftEnd) replaced by [RightFirst, RightEnd).
struct TChange {
    int64_t LeftFirst, LeftEnd, RightFirst, RightEnd;
};

std::vector<TChange> Changes(const std::vector<int64_t>& match, int64_t rightCount) {
    std::vector<TChange> changes;
    const int64_t leftCount = int64_t(match.size());
    int64_t i = 0, j = 0;
    for (;;) {
        while (i < leftCount && j < rightCount && match[size_t(i)] == j) {
            ++i;
            ++j;
        }
        if (i >= leftCount && j >= rightCount)
            break;
        // The kept lines ascend on both sides, so the next one after i is
        // also after j.
        int64_t i2 = i;
        while (i2 < leftCount && match[size_t(i2)] < 0)
            ++i2;
        const int64_t j2 = i2 < leftCount ? match[size_t(i2)] : rightCount;
        changes.push_back({i, i2, j, j2});
        i = i2;
        j = j2;
    }
    return changes;
}

void AppendRange(std::string& out, int64_t first, int64_t count) {
    // An empty range names the line before it, as diff does.
    out.append(std::to_string(count == 0 ? first : first + 1));
    if (count != 1) {
        out.push_back(',');
        out.append(std::to_string(count));
    }
}

void AppendLines(std::string& out, const TPatchText& text, char mark, int64_t first, int64_t end) {
    for (int64_t p = first; p < end; ++p) {
        out.push_back(mark);
        text.Append(out, p);
    }
}

} // namespace

std::string DiffLabel(std::string_view name, std::string_view time) {
    const bool quote = std::any_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f || c == '"' || c == '\\';
    });
    std::string label;
    if (!quote)
        label.assign(name);
    else {
        label.push_back('"');
        for (const char c : name) {
            const auto b = static_cast<unsigned char>(c);
            const char* escape = c == '\t'   ? "\\t"
                                 : c == '\n' ? "\\n"
                                 : c == '\r' ? "\\r"
                                 : c == '"'  ? "\\\""
                                 : c == '\\' ? "\\\\"
                                             : nullptr;
            if (escape)
                label.append(escape);
            else if (b < 0x20 || b == 0x7f) {
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", b);
                label.append(octal);
            } else
                label.push_back(c);
        }
        label.push_back('"');
    }
    if (!time.empty()) {
        label.push_back('\t');
        label.append(time);
    }
    return label;
}

std::string DiffFileTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    std::tm local{};
    if (!::localtime_r(&status.st_mtim.tv_sec, &local))
        return {};
    char date[32], zone[16], nanoseconds[16];
    if (std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local) == 0 ||
        std::strftime(zone, sizeof zone, "%z", &local) == 0)
        return {};
    std::snprintf(nanoseconds, sizeof nanoseconds, ".%09ld", long(status.st_mtim.tv_nsec));
    return std::string(date) + nanoseconds + ' ' + zone;
}

std::string UnifiedDiff(const TComparisonState& s, std::string_view leftLabel,
                        std::string_view rightLabel) {
    const TPatchText left(s.FLeftLines, s.FLeftModified);
    const TPatchText right(s.FRightLines, s.FRightModified);
    const std::vector<int64_t> match = MatchPatchLines(left, right, PairUnits(s, left));
    const std::vector<TChange> changes = Changes(match, right.LineCount());
    std::string out;
    if (changes.empty())
        return out;
    out.append("--- ").append(leftLabel).append("\n");
    out.append("+++ ").append(rightLabel).append("\n");

    for (size_t c = 0; c < changes.size();) {
        // Changes no more than twice the context apart share a hunk.
        size_t d = c;
        while (d + 1 < changes.size() &&
               changes[d + 1].LeftFirst - changes[d].LeftEnd <= 2 * kContext)
            ++d;
        const int64_t keptBefore = changes[c].LeftFirst - (c > 0 ? changes[c - 1].LeftEnd : 0);
        const int64_t before = std::min(kContext, keptBefore);
        const int64_t keptAfter =
            (d + 1 < changes.size() ? changes[d + 1].LeftFirst : left.LineCount()) -
            changes[d].LeftEnd;
        const int64_t after = std::min(kContext, keptAfter);
        const int64_t leftFirst = changes[c].LeftFirst - before;
        const int64_t rightFirst = changes[c].RightFirst - before;
        out.append("@@ -");
        AppendRange(out, leftFirst, changes[d].LeftEnd + after - leftFirst);
        out.append(" +");
        AppendRange(out, rightFirst, changes[d].RightEnd + after - rightFirst);
        out.append(" @@\n");

        AppendLines(out, left, ' ', leftFirst, changes[c].LeftFirst);
        for (size_t k = c; k <= d; ++k) {
            AppendLines(out, left, '-', changes[k].LeftFirst, changes[k].LeftEnd);
            AppendLines(out, right, '+', changes[k].RightFirst, changes[k].RightEnd);
            const int64_t keptEnd = k < d ? changes[k + 1].LeftFirst : changes[k].LeftEnd + after;
            AppendLines(out, left, ' ', changes[k].LeftEnd, keptEnd);
        }
        c = d + 1;
    }
    return out;
}
