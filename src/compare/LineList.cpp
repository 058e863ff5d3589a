#include "LineList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t KMaxLines = std::numeric_limits<int32_t>::max();

uint32_t CheckedLength(size_t length) {
    if (length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("line too long");
    return static_cast<uint32_t>(length);
}

// Number of lines SplitLines will produce, so the offset tables are allocated
// once at their final size.
size_t CountLines(const char* text, size_t size) {
    size_t count = static_cast<size_t>(std::count(text, text + size, '\n'));
    for (const char* cr = text;
         (cr = static_cast<const char*>(std::memchr(cr, '\r', size - size_t(cr - text))));) {
        ++cr;
        if (cr == text + size || *cr != '\n')
            ++count;
    }
    if (size > 0 && text[size - 1] != '\n' && text[size - 1] != '\r')
        ++count;
    return count;
}

class TFile {
public:
    explicit TFile(const std::string& path) : FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~TFile() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    int Fd() const { return FFd; }

private:
    int FFd;
};

// Reads to the end; the size from fstat is only the first guess, so files that
// grow or report no size (pipes, /proc) are read whole too.
bool ReadAll(int fd, size_t sizeHint, std::string& bytes) {
    bytes.resize(sizeHint + 1);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return true;
}

} // namespace

uint64_t TLineList::AddToArena(std::string_view text) {
    const uint64_t offset = FArena.size() | KInArena;
    FArena.append(text);
    return offset;
}

void TLineList::Replace(int32_t i, std::string_view text) {
    const uint32_t length = CheckedLength(text.size());
    FOffset[size_t(i)] = AddToArena(text);
    FLength[size_t(i)] = length;
}

void TLineList::Insert(int32_t i, std::string_view text) {
    if (Count() == KMaxLines)
        throw std::length_error("too many lines");
    const uint32_t length = CheckedLength(text.size());
    const uint64_t offset = AddToArena(text);
    FOffset.insert(FOffset.begin() + i, offset);
    FLength.insert(FLength.begin() + i, length);
}

void TLineList::InsertSorted(const std::vector<std::pair<int32_t, std::string_view>>& items) {
    if (items.empty())
        return;
    if (size_t(Count()) + items.size() > size_t(KMaxLines))
        throw std::length_error("too many lines");
    std::vector<uint64_t> offsets;
    std::vector<uint32_t> lengths;
    offsets.reserve(FOffset.size() + items.size());
    lengths.reserve(FLength.size() + items.size());
    size_t next = 0;
    for (const auto& [position, text] : items) {
        for (; next < size_t(position); ++next) {
            offsets.push_back(FOffset[next]);
            lengths.push_back(FLength[next]);
        }
        lengths.push_back(CheckedLength(text.size()));
        offsets.push_back(AddToArena(text));
    }
    offsets.insert(offsets.end(), FOffset.begin() + std::ptrdiff_t(next), FOffset.end());
    lengths.insert(lengths.end(), FLength.begin() + std::ptrdiff_t(next), FLength.end());
    FOffset.swap(offsets);
    FLength.swap(lengths);
}

void TLineList::Clear() {
    *this = TLineList();
}

TLineList SplitLines(std::string bytes) {
    TLineList lines;
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(size_t(static_cast<const char*>(nul) - bytes.data()));
    const char* const text = bytes.data();
    const size_t size = bytes.size();
    const size_t count = CountLines(text, size);
    if (count > size_t(KMaxLines))
        throw std::length_error("too many lines");
    lines.FOffset.reserve(count);
    lines.FLength.reserve(count);

    // The next CR and the next LF are each found by memchr and kept until the
    // scan passes them (end stands for "none left"), so every byte is searched
    // at most once for each, and a file without CR pays for one search of CR.
    const char* const end = text + size;
    const auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, size_t(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* nextCr = find(text, '\r');
    const char* nextLf = find(text, '\n');
    bool breakSeen = false;
    for (const char* start = text; start < end;) {
        if (nextCr < start)
            nextCr = find(start, '\r');
        if (nextLf < start)
            nextLf = find(start, '\n');
        const char* const stop = std::min(nextCr, nextLf);
        lines.FOffset.push_back(uint64_t(start - text));
        lines.FLength.push_back(CheckedLength(size_t(stop - start)));
        if (stop == end)
            break;
        const bool crLf = *stop == '\r' && stop + 1 < end && stop[1] == '\n';
        if (!breakSeen) {
            breakSeen = true;
            lines.FBreak = crLf            ? TLineBreak::CrLf
                           : *stop == '\r' ? TLineBreak::Cr
                                           : TLineBreak::Lf;
        }
        start = stop + (crLf ? 2 : 1);
    }
    lines.FBytes = std::move(bytes);
    return lines;
}

TLineList ReadLineFile(const std::string& path) {
    const auto failure = [&path] { return TFileError("Cannot open file " + path); };
    TFile file(path);
    struct stat info {};
    if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0 || S_ISDIR(info.st_mode))
        throw failure();
    std::string bytes;
    const size_t sizeHint = S_ISREG(info.st_mode) ? size_t(info.st_size) : 0;
    try {
        if (!ReadAll(file.Fd(), sizeHint, bytes))
            throw failure();
        return SplitLines(std::move(bytes));
    } catch (const std::length_error&) {
        throw failure();
    }
}

std::string FormatLines(const TLineList& lines) {
    const std::string_view breakText = lines.Break() == TLineBreak::Lf   ? "\n"
                                       : lines.Break() == TLineBreak::Cr ? "\r"
                                                                         : "\r\n";
    size_t total = 0;
    for (int32_t i = 0; i < lines.Count(); ++i)
        total += lines[i].size() + breakText.size();
    std::string text;
    text.reserve(total);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        text.append(lines[i]);
        text.append(breakText);
    }
    return text;
}
