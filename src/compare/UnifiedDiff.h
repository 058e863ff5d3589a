#pragma once

// A comparison written as a unified diff that GNU patch applies to the left
// file to give the right file byte for byte.

#include "Comparison.h"

#include <string>
#include <string_view>

// The text of a --- or +++ line: the name, quoted as diff quotes it when it
// holds a tab, a line break or another control character, a quote or a
// backslash, then a tab and the time when one is given.
std::string DiffLabel(std::string_view name, std::string_view time);

// The modification time of a file as diff shows it in local time
// ("2024-05-01 13:45:07.123456789 +0200"); empty when it cannot be had.
std::string DiffFileTime(const std::string& path);

// The diff of the two sides of s with three lines of context; empty when the
// two texts are the same bytes. A side is taken as it was read, or, once
// changed by Synchronize (its modified flag), as Save writes it. The common
// lines are those of the shown comparison (the sync lists); without one
// every line counts as changed. Lines are units of LF, as patch reads them:
// lines that end in a lone CR stay with the next, and the bytes from a NUL to
// the end, which the comparison leaves out, are carried along so that the
// patch gives the whole file.
std::string UnifiedDiff(const TComparisonState& s, std::string_view leftLabel,
                        std::string_view rightLabel);
