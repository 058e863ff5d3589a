#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TLineBreak { CrLf, Lf, Cr };

struct TFileError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Asked now and then while a long text is read and split, with how far the
// work has come (0 to 1); false stops it.
using TKeepGoing = std::function<bool(double done)>;

// The reading was stopped by its TKeepGoing; nothing was read.
struct TReadStopped : std::runtime_error {
    TReadStopped() : runtime_error("stopped") {}
};

// A side's lines as raw bytes without terminators. The text read from a file
// stays in one buffer; each line is an offset and a length into it, so a
// million-line file costs the file's bytes plus twelve bytes a line. Lines
// replaced or inserted later live in a second buffer (the arena).
// A view returned by operator[] stays valid until the list is next changed.
class TLineList {
public:
    int32_t Count() const { return static_cast<int32_t>(FLength.size()); }
    bool Empty() const { return FLength.empty(); }
    std::string_view operator[](int32_t i) const {
        const uint64_t offset = FOffset[static_cast<size_t>(i)];
        const char* base = (offset & kInArena) ? FArena.data() : FBytes.get();
        return {base + (offset & ~kInArena), FLength[static_cast<size_t>(i)]};
    }
    void Replace(int32_t i, std::string_view text);
    void Insert(int32_t i, std::string_view text);
    // Inserts every text before the line that stands at its position now;
    // positions must not decrease. Equals calling Insert one by one with each
    // position raised by the number of texts inserted before it, in one pass.
    void InsertSorted(const std::vector<std::pair<int32_t, std::string_view>>& items);
    void Clear();
    TLineBreak Break() const { return FBreak; }
    void SetBreak(TLineBreak b) { FBreak = b; }
    // The break that followed line i in the text as read: CR LF, LF, CR, or
    // none where the text (or the part before the tail) ended. A line put in
    // later has the list's Break().
    std::string_view BreakAsRead(int32_t i) const;
    // The bytes from the first NUL to the end, which end the text but are
    // kept so that a save writes them back; empty without a NUL.
    std::string_view Tail() const { return {FBytes.get() + FTailOffset, FTailSize}; }
    // The NUL stood inside the last line, so no break goes between the two.
    bool TailInLastLine() const { return FTailInLastLine; }

private:
    friend TLineList SplitText(std::shared_ptr<const char[]> bytes, size_t size,
                               const TKeepGoing& keepGoing, double doneBefore);
    static constexpr uint64_t kInArena = uint64_t(1) << 63;
    uint64_t AddToArena(std::string_view text);

    // The text as read, never changed, so copies of a list share it.
    std::shared_ptr<const char[]> FBytes;
    std::string FArena;
    std::vector<uint64_t> FOffset;
    std::vector<uint32_t> FLength;
    TLineBreak FBreak = TLineBreak::CrLf;
    size_t FTextSize = 0;                  // bytes of FBytes before the tail
    size_t FTailOffset = 0, FTailSize = 0; // in FBytes
    bool FTailInLastLine = false;
};

// Splits the first size bytes of the text (see SplitLines). keepGoing, when
// given, is asked every few megabytes with doneBefore plus the share of the
// text split so far times (1 - doneBefore); throws TReadStopped when it says
// no.
TLineList SplitText(std::shared_ptr<const char[]> bytes, size_t size,
                    const TKeepGoing& keepGoing = {}, double doneBefore = 0);

// Splits at CR LF, lone CR and lone LF; a final break adds no line; a NUL byte
// ends the text, and it and the bytes after it become the tail; an empty text
// gives no lines.
TLineList SplitLines(std::string bytes);

// Reads a whole file: a regular file to its end, a device to its first NUL
// (so that an endless one ends at once). Throws TFileError("Cannot open file " + path) when the
// file is missing, is not a regular file or a device (a folder, a FIFO, a
// socket), cannot be read, or does not fit a list or the memory. keepGoing,
// when given, is asked every few megabytes read and split; when it says no,
// throws TReadStopped.
TLineList ReadLineFile(const std::string& path, const TKeepGoing& keepGoing = {});

// The bytes of a break: "\r\n", "\n" or "\r".
std::string_view BreakBytes(TLineBreak b);

// Every line followed by lines.Break(), the last one too unless the tail
// stood in it, then the tail; bytes as they are.
std::string FormatLines(const TLineList& lines);
