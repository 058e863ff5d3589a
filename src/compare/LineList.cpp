#include "LineList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t kMaxLines = std::numeric_limits<int32_t>::max();
// Bytes read or split between two questions whether to go on: a few
// milliseconds of work.
constexpr size_t kAskEvery = size_t(8) << 20;

[[noreturn]] void ThrowTooManyLines() {
    throw std::length_error("too many lines");
}

uint32_t CheckedLength(size_t length) {
    if (length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("line too long");
    return static_cast<uint32_t>(length);
}

struct TFdCloser {
    int Fd;
    ~TFdCloser() { ::close(Fd); }
};

// Reads the file to its end, straight into one buffer. Any file but a regular
// one stops at its first NUL byte, where the text ends, so even an endless
// device of NULs is read in an instant; a regular file is read past it, so
// that the bytes after it can be written back. The size is only the first
// guess, so files that grow or report no size are read whole too. The buffer
// is not cleared first: every byte that counts is written by the read.
// keepGoing is asked before every read of kAskEvery bytes with the share of
// sizeHint read, halved: the split that follows is the other half.
bool ReadText(int fd, size_t sizeHint, bool regular, std::unique_ptr<char[]>& bytes, size_t& size,
              const TKeepGoing& keepGoing) {
    size_t capacity = sizeHint + 1;
    bytes = std::make_unique_for_overwrite<char[]>(capacity);
    size = 0;
    for (;;) {
        if (size == capacity) {
            capacity = capacity * 2 + 4096;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        if (keepGoing &&
            !keepGoing(sizeHint > 0 ? 0.5 * double(std::min(size, sizeHint)) / double(sizeHint)
                                    : 0))
            throw TReadStopped();
        const ssize_t got = ::read(fd, bytes.get() + size, std::min(capacity - size, kAskEvery));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!regular) {
            if (const void* nul = std::memchr(bytes.get() + size, '\0', size_t(got))) {
                size = size_t(static_cast<const char*>(nul) - bytes.get());
                return true;
            }
        }
        size += size_t(got);
    }
}

} // namespace

uint64_t TLineList::AddToArena(std::string_view text) {
    const uint64_t offset = FArena.size() | kInArena;
    FArena.append(text);
    return offset;
}

void TLineList::Replace(int32_t i, std::string_view text) {
    const uint32_t length = CheckedLength(text.size());
    FOffset[size_t(i)] = AddToArena(text);
    FLength[size_t(i)] = length;
}

void TLineList::Insert(int32_t i, std::string_view text) {
    if (Count() == kMaxLines)
        ThrowTooManyLines();
    const uint32_t length = CheckedLength(text.size());
    const uint64_t offset = AddToArena(text);
    FOffset.insert(FOffset.begin() + i, offset);
    FLength.insert(FLength.begin() + i, length);
}

void TLineList::InsertSorted(const std::vector<std::pair<int32_t, std::string_view>>& items) {
    if (items.empty())
        return;
    if (size_t(Count()) + items.size() > size_t(kMaxLines))
        ThrowTooManyLines();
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

std::string_view TLineList::BreakAsRead(int32_t i) const {
    const uint64_t offset = FOffset[size_t(i)];
    if (offset & kInArena)
        return BreakBytes(FBreak);
    const size_t end = size_t(offset) + FLength[size_t(i)];
    if (end >= FTextSize)
        return {};
    const char* text = FBytes.get();
    if (text[end] == '\n')
        return "\n";
    return end + 1 < FTextSize && text[end + 1] == '\n' ? "\r\n" : "\r";
}

void TLineList::Clear() {
    *this = TLineList();
}

TLineList SplitText(std::shared_ptr<const char[]> bytes, size_t size, const TKeepGoing& keepGoing,
                    double doneBefore) {
    TLineList lines;
    const char* const text = bytes.get();
    if (const void* nul = std::memchr(text, '\0', size)) {
        lines.FTailOffset = size_t(static_cast<const char*>(nul) - text);
        lines.FTailSize = size - lines.FTailOffset;
        size = lines.FTailOffset;
        lines.FTailInLastLine = size > 0 && text[size - 1] != '\n' && text[size - 1] != '\r';
    }
    // Room for lines of 8 bytes on average. Memory that is reserved but never
    // written costs address space only, and denser texts just grow the tables.
    lines.FOffset.reserve(size / 8 + 16);
    lines.FLength.reserve(size / 8 + 16);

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
    const char* nextAsk = keepGoing ? text : end;
    for (const char* start = text; start < end;) {
        if (start >= nextAsk) {
            const double share = double(start - text) / double(size);
            if (!keepGoing(doneBefore + share * (1 - doneBefore)))
                throw TReadStopped();
            nextAsk = start + std::min(kAskEvery, size_t(end - start));
        }
        if (nextCr < start)
            nextCr = find(start, '\r');
        if (nextLf < start)
            nextLf = find(start, '\n');
        const char* const stop = std::min(nextCr, nextLf);
        if (lines.FLength.size() == size_t(kMaxLines))
            ThrowTooManyLines();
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
    lines.FTextSize = size;
    lines.FBytes = std::move(bytes);
    return lines;
}

TLineList SplitLines(std::string bytes) {
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return SplitText(std::move(copy), bytes.size());
}

TLineList ReadLineFile(const std::string& path, const TKeepGoing& keepGoing) {
    const auto failure = [&path] { return TFileError("Cannot open file " + path); };
    // Opened without waiting, so a FIFO cannot block until a writer comes;
    // only regular files and devices are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw failure();
    struct stat status {};
    const bool readable =
        ::fstat(fd, &status) == 0 &&
        (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    const TFdCloser closer{fd};
    if (!readable)
        throw failure();
    const bool regular = S_ISREG(status.st_mode);
    const size_t size = regular ? size_t(status.st_size) : 0;
    std::unique_ptr<char[]> bytes;
    size_t used = 0;
    try {
        if (!ReadText(fd, size, regular, bytes, used, keepGoing))
            throw failure();
        return SplitText(std::move(bytes), used, keepGoing, regular && size > 0 ? 0.5 : 0);
    } catch (const std::length_error&) { // more lines or longer lines than a list holds
        throw failure();
    } catch (const std::bad_alloc&) { // larger than the memory
        throw failure();
    }
}

std::string_view BreakBytes(TLineBreak b) {
    return b == TLineBreak::Lf ? "\n" : b == TLineBreak::Cr ? "\r" : "\r\n";
}

std::string FormatLines(const TLineList& lines) {
    const std::string_view breakText = BreakBytes(lines.Break());
    const int32_t count = lines.Count();
    const int32_t breaks = count - (count > 0 && lines.TailInLastLine() ? 1 : 0);
    size_t total = size_t(breaks) * breakText.size() + lines.Tail().size();
    for (int32_t i = 0; i < count; ++i)
        total += lines[i].size();
    std::string text;
    text.reserve(total);
    for (int32_t i = 0; i < count; ++i) {
        text.append(lines[i]);
        if (i < breaks)
            text.append(breakText);
    }
    text.append(lines.Tail());
    return text;
}
