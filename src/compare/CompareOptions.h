#pragma once

// What two lines must share to count as equal. All off: their bytes.

#include <string>
#include <string_view>

struct TCompareOptions {
    // ASCII letters only: A-Z equal a-z. Every other byte, and so every
    // UTF-8 or code-page letter beyond ASCII, compares as itself, which keeps
    // the rule exact whatever a line's encoding is.
    bool IgnoreCase = false;
    // A run of blanks and tabs equals a single blank; blanks and tabs at the
    // start and end of a line count as none.
    bool IgnoreWhiteSpace = false;

    bool Any() const { return IgnoreCase || IgnoreWhiteSpace; }
    bool operator==(const TCompareOptions&) const = default;
};

// The bytes a line is compared by under options: two lines are equal iff
// their keys are. With no option on the key is the line itself.
std::string CompareKey(std::string_view line, const TCompareOptions& options);
// The same, appended to out (no allocation once out has room).
void AppendCompareKey(std::string_view line, const TCompareOptions& options, std::string& out);
