#include "CompareOptions.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

void AppendCompareKey(std::string_view line, const TCompareOptions& options, std::string& out) {
    if (!options.IgnoreWhiteSpace) {
        if (!options.IgnoreCase) {
            out.append(line);
            return;
        }
        for (const char c : line)
            out.push_back(FoldAscii(c));
        return;
    }
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    bool blankPending = false;
    for (; i < n; ++i) {
        const char c = line[i];
        if (IsBlank(c)) {
            blankPending = true;
            continue;
        }
        if (blankPending) {
            out.push_back(' ');
            blankPending = false;
        }
        out.push_back(options.IgnoreCase ? FoldAscii(c) : c);
    }
}

std::string CompareKey(std::string_view line, const TCompareOptions& options) {
    std::string key;
    key.reserve(line.size());
    AppendCompareKey(line, options, key);
    return key;
}
