// quorvane-compare LEFT RIGHT [--stats] [--ignore-case] [--ignore-space]
// Prints the common runs of two files, ascending by left start, as
// "LeftStart RightStart Count" lines. Exit 0 when the files are equal line for
// line (under the options given), 1 when they differ, 2 on trouble.
// quorvane-compare --unified LEFT RIGHT [--ignore-case] [--ignore-space]
// Prints the comparison as a unified diff, as diff -u does. Exit 0 when the
// files are the same bytes, 1 when they differ, 2 on trouble. The options
// steer which lines stand against each other; a pair they call equal whose
// bytes differ is still a change, so patch gives the right file's bytes.

#include "Comparison.h"
#include "MatchIndex.h"
#include "UnifiedDiff.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

namespace {

class TStopwatch {
public:
    // Seconds since the last call (or since construction).
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - FLast).count();
        FLast = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point FLast = std::chrono::steady_clock::now();
};

struct TStats {
    double Read = 0, Index = 0, Search = 0, Classify = 0, Align = 0;
};

void PrintStats(const TStats& t, size_t runs) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr,
                 "read     %8.3f s\nindex    %8.3f s\nsearch   %8.3f s\nclassify %8.3f s\n"
                 "align    %8.3f s\nruns     %8zu\npeak     %8ld KiB\n",
                 t.Read, t.Index, t.Search, t.Classify, t.Align, runs, usage.ru_maxrss);
}

void PrintRuns(const std::vector<TNotDiffFrag>& frags) {
    std::string out;
    out.reserve(frags.size() * 24);
    char number[16];
    const auto put = [&](int32_t value, char after) {
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        out.append(number, end);
        out.push_back(after);
    };
    for (const TNotDiffFrag& f : frags) {
        put(f.LeftStart, ' ');
        put(f.RightStart, ' ');
        put(f.Count, '\n');
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int RunUnified(const std::string& leftPath, const std::string& rightPath,
               const TCompareOptions& options) {
    // The times first, so that they belong to the bytes read after them
    // rather than to a later change.
    const std::string leftLabel = DiffLabel(leftPath, DiffFileTime(leftPath));
    const std::string rightLabel = DiffLabel(rightPath, DiffFileTime(rightPath));
    TComparisonState s;
    s.FLeftLines = ReadLineFile(leftPath);
    s.FRightLines = ReadLineFile(rightPath);
    if (!s.FLeftLines.Empty() && !s.FRightLines.Empty()) {
        MatchRuns(s.FLeftLines, s.FRightLines, s.FFrags, nullptr, options);
        FinishComparison(s);
        s.FCompared = true;
    }
    const std::string diff = UnifiedDiff(s, leftLabel, rightLabel);
    if (std::fwrite(diff.data(), 1, diff.size(), stdout) != diff.size() || std::fflush(stdout) != 0)
        throw std::runtime_error("Cannot write the differences");
    return diff.empty() ? 0 : 1;
}

int Run(const std::string& leftPath, const std::string& rightPath, bool stats,
        const TCompareOptions& options) {
    TStats t;
    TStopwatch clock;
    TComparisonState s;
    // The right file is read on a thread of its own while the left is read
    // here: for files that are nearly equal, reading is most of the work.
    // Trouble with the left file is reported first, as when read in turn.
    std::future<TLineList> right =
        std::async(std::launch::async, [&rightPath] { return ReadLineFile(rightPath); });
    s.FLeftLines = ReadLineFile(leftPath);
    s.FRightLines = right.get();
    t.Read = clock.Lap();
    bool equal = s.FLeftLines.Count() == s.FRightLines.Count();
    if (!s.FLeftLines.Empty() && !s.FRightLines.Empty()) {
        {
            const TMatchIndex index(s.FLeftLines, s.FRightLines, nullptr, options);
            t.Index = clock.Lap();
            MatchRuns(index, s.FFrags, nullptr);
            t.Search = clock.Lap();
        }
        s.FLeftSync = BuildSyncLines(s.FLeftLines.Count());
        s.FRightSync = BuildSyncLines(s.FRightLines.Count());
        MarkEqualLines(s.FFrags, s.FLeftSync, s.FRightSync);
        t.Classify = clock.Lap();
        PlanAlignment(s.FFrags, s.FLeftSync, s.FRightSync);
        t.Align = clock.Lap();
        equal = equal && s.FFrags.size() == 1 && s.FFrags[0].Count == s.FLeftLines.Count();
        PrintRuns(s.FFrags);
    }
    std::fflush(stdout);
    if (stats)
        PrintStats(t, s.FFrags.size());
    return equal ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    bool stats = false, unified = false;
    TCompareOptions options;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // After "--" every argument is a name, whatever it looks like.
        const auto is = [&](const char* option) { return !optionsEnd && arg == option; };
        if (is("--"))
            optionsEnd = true;
        else if (is("--stats"))
            stats = true;
        else if (is("--ignore-case"))
            options.IgnoreCase = true;
        else if (is("--ignore-space"))
            options.IgnoreWhiteSpace = true;
        else if (is("--unified"))
            unified = true;
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2 || (stats && unified)) {
        std::fputs(
            "usage: quorvane-compare LEFT RIGHT [--stats] [--ignore-case] [--ignore-space]\n"
            "       quorvane-compare --unified LEFT RIGHT [--ignore-case] [--ignore-space]\n",
            stderr);
        return 2;
    }
    try {
        return unified ? RunUnified(paths[0], paths[1], options)
                       : Run(paths[0], paths[1], stats, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
