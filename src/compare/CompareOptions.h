#pragma once

// What two lines must share to count as equal. All off: their bytes.

#include <cstddef>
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
// The same, appended to out.
void AppendCompareKey(std::string_view line, const TCompareOptions& options, std::string& out);
// The same, written to out, which has room for line.size() bytes (a key is
// never longer than its line); returns the key's length.
size_t WriteCompareKey(std::string_view line, const TCompareOptions& options, char* out);
// True when the key is the line itself, found without writing it.
bool KeyIsLine(std::string_view line, const TCompareOptions& options);
