/*
 * Turns raw lines into the UTF-8 text a pane shows, and finds the rows and characters to mark.
 * WriteDisplayText does the core work: it puts each line on its row, opens filler rows before it
 * and hands full buffers to a sink. BuildDisplayText joins those buffers into one text, while
 * WriteDisplayTextAside passes them from a second thread through a bounded queue. RowChanges
 * compares two lines in their shown form and needs AppendShownLine and ShownPieces to cut a long
 * line at the same byte.
 */
#include "DisplayText.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace {

// U+2026, after the shown part of a line that goes on.
constexpr std::string_view kCutMark = "\xE2\x80\xA6";

void AppendShownLine(std::string& out, std::string_view line, bool coding,
                     const TCodePagePair& pair) {
    if (line.size() <= kLongestShownLine) {
        AppendDisplayLine(out, line, coding, pair);
        return;
    }
    // Cut before a UTF-8 sequence rather than inside it.
    size_t end = kLongestShownLine;
    // A UTF-8 sequence has at most three continuation bytes, so three steps back are enough: with
    // a lead byte at 8190, the loop passes 8192 and 8191 and cuts at 8190. The bound keeps a run
    // of stray continuation bytes from moving the cut further. line[end] exists because the line
    // is longer than the limit.
    while (end > kLongestShownLine - 3 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    AppendDisplayLine(out, line.substr(0, end), coding, pair);
    out += kCutMark;
}

} // namespace

QByteArray DisplayLine(std::string_view line, bool coding, const TCodePagePair& pair) {
    std::string out;
    AppendShownLine(out, line, coding, pair);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

std::vector<TShownPiece> ShownPieces(std::string_view line, bool coding,
                                     const TCodePagePair& pair) {
    size_t end = line.size();
    // The same cut as in AppendShownLine; if one changed alone, the piece offsets would no longer
    // fit DisplayLine's bytes.
    if (end > kLongestShownLine) {
        end = kLongestShownLine;
        while (end > kLongestShownLine - 3 &&
               (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
    }
    std::vector<TShownPiece> pieces;
    std::string shown;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (size_t i = 0; i < end;) {
        const unsigned char b = bytes[i];
        size_t length = 1;
        TShownPiece::TKind kind = TShownPiece::Plain;
        if (b == '\t') {
            kind = TShownPiece::Tab;
        } else if (b >= 0x80) {
            const int sequence = coding ? 0 : Utf8SequenceLength(bytes + i, end - i);
            if (sequence > 0)
                length = size_t(sequence);
            else
                kind = TShownPiece::CodePage;
        }
        AppendDisplayLine(shown, line.substr(i, length), coding, pair);
        i += length;
        // A piece holds only its ends, in the raw line and in the shown text, and starts where the
        // one before ended. "a", a tab and "b" give 1/1, 2/9 and 3/10.
        pieces.push_back({int32_t(i), int32_t(shown.size()), kind});
    }
    if (end < line.size())
        pieces.push_back(
            {int32_t(line.size()), int32_t(shown.size() + kCutMark.size()), TShownPiece::Cut});
    return pieces;
}

TCharDiff RowChanges(std::string_view left, std::string_view right, bool coding,
                     const TCodePagePair& pair, const TCompareOptions& options,
                     const TCharDiffLimits& limits) {
    const QByteArray shownLeft = DisplayLine(left, coding, pair);
    const QByteArray shownRight = DisplayLine(right, coding, pair);
    // The views borrow the arrays' bytes, so both arrays must live until the diffs are done.
    const std::string_view l(shownLeft.constData(), size_t(shownLeft.size()));
    const std::string_view r(shownRight.constData(), size_t(shownRight.size()));
    TCharDiff diff = ComputeCharDiff(l, r, limits, options);
    // A tab facing eight spaces shows the same text from different bytes, which only the byte diff
    // can point at.
    if (diff.Kind == TCharDiffKind::SameText && left != right)
        diff = ComputeByteDiff(left, l, ShownPieces(left, coding, pair), right, r,
                               ShownPieces(right, coding, pair), options);
    return diff;
}

std::vector<int> DifferenceLines(const std::vector<TSyncLine>& rows) {
    std::vector<int> lines;
    for (const TSyncLine& s : rows)
        if (s.Differs)
            lines.push_back(s.Row + 1);
    return lines;
}

int WriteDisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows, bool coding,
                     const TCodePagePair& pair, const std::function<void(std::string_view)>& sink) {
    if (rows && rows->size() != static_cast<size_t>(lines.Count()))
        throw std::invalid_argument("display rows do not match the lines");
    // Small enough to stay in the caches between being written and copied.
    constexpr size_t kPiece = size_t(1) << 18;
    std::string out;
    out.reserve(kPiece + 4096);
    int32_t row = 0;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // Filler rows stand empty in front of the line that follows them.
        if (rows && row < (*rows)[size_t(i)].Row) {
            // With entries on rows 2 and 5, two breaks first open rows 0 and 1. After that line
            // row is 3, so two breaks here and the usual one below leave rows 3 and 4 empty.
            out.append(size_t((*rows)[size_t(i)].Row - row), '\n');
            row = (*rows)[size_t(i)].Row;
        }
        if (i > 0)
            out += '\n';
        AppendShownLine(out, lines[i], coding, pair);
        ++row;
        if (out.size() >= kPiece) {
            // The sink gets a view of a buffer that is cleared right after, so it must use or copy
            // the bytes before returning.
            sink(out);
            out.clear();
        }
    }
    if (!out.empty())
        sink(out);
    return row;
}

namespace {

// Thrown on the writing thread once the taker has given up.
struct TWritingCancelled {};

// Pieces from the writing thread to the taking one. A few wait at most, so
// the text is never held whole; taken buffers go back to be written again.
class TPieceQueue {
public:
    // On the writing thread; throws TWritingCancelled once Cancel was called.
    void Put(std::string_view piece) {
        std::unique_lock<std::mutex> hold(FLock);
        // Cancel has to end this wait too, or the writer would hang on a full queue and never be
        // joined.
        FChanged.wait(hold, [this] { return FReady.size() < kWaiting || FCancelled; });
        if (FCancelled)
            throw TWritingCancelled{};
        std::string buffer;
        if (!FSpare.empty()) {
            buffer = std::move(FSpare.back());
            FSpare.pop_back();
        }
        buffer.assign(piece);
        FReady.push_back(std::move(buffer));
        FChanged.notify_all();
    }
    void Close() {
        const std::lock_guard<std::mutex> hold(FLock);
        FClosed = true;
        FChanged.notify_all();
    }
    // On the taking thread: false once closed and empty.
    bool Take(std::string& piece) {
        std::unique_lock<std::mutex> hold(FLock);
        // The buffer handed out by the previous call comes back here, so its capacity serves a
        // later Put.
        if (!piece.empty() || piece.capacity() > 0)
            FSpare.push_back(std::move(piece));
        FChanged.wait(hold, [this] { return !FReady.empty() || FClosed; });
        if (FReady.empty())
            return false;
        piece = std::move(FReady.front());
        FReady.pop_front();
        FChanged.notify_all();
        return true;
    }
    void Cancel() {
        const std::lock_guard<std::mutex> hold(FLock);
        FCancelled = true;
        FChanged.notify_all();
    }

private:
    static constexpr size_t kWaiting = 3;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<std::string> FReady;
    std::vector<std::string> FSpare;
    bool FClosed = false, FCancelled = false;
};

} // namespace

int WriteDisplayTextAside(const TLineList& lines, const std::vector<TSyncLine>* rows, bool coding,
                          const TCodePagePair& pair,
                          const std::function<void(std::string_view)>& sink) {
    TPieceQueue queue;
    int rowCount = 0;
    std::exception_ptr failure;
    const auto write = [&] {
        try {
            rowCount = WriteDisplayText(lines, rows, coding, pair,
                                        [&queue](std::string_view piece) { queue.Put(piece); });
        } catch (const TWritingCancelled&) {
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept and
            // rethrown on the calling thread.
            failure = std::current_exception();
        }
        // Reached after success, cancelling and failure alike; without it Take would wait forever.
        queue.Close();
    };
    std::thread writer;
    try {
        writer = std::thread(write);
    } catch (const std::system_error&) {
        // No thread to be had: the text is written here instead.
        return WriteDisplayText(lines, rows, coding, pair, sink);
    }
    try {
        std::string piece;
        while (queue.Take(piece))
            sink(piece);
    } catch (...) {
        // Cancel must come before the join, as the writer may be waiting for room in the queue.
        queue.Cancel();
        writer.join();
        throw;
    }
    // Once joined, the writer's rowCount and failure can be read without a lock.
    writer.join();
    if (failure)
        std::rethrow_exception(failure);
    return rowCount;
}

std::vector<int32_t> FillerRows(const std::vector<TSyncLine>& rows) {
    std::vector<int32_t> fillers;
    int32_t row = 0;
    for (const TSyncLine& s : rows) {
        // Entries on rows 2 and 5 give the fillers 0, 1, 3 and 4.
        for (; row < s.Row; ++row)
            fillers.push_back(row);
        row = s.Row + 1;
    }
    return fillers;
}

size_t DisplaySizeHint(const TLineList& lines) {
    size_t size = 0;
    // The one added per line is its break; filler rows are not counted.
    for (int32_t i = 0; i < lines.Count(); ++i)
        size += std::min(lines[i].size(), kLongestShownLine + kCutMark.size()) + 1;
    return size;
}

TDisplayText BuildDisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows,
                              bool coding, const TCodePagePair& pair) {
    TDisplayText result;
    result.RowCount =
        WriteDisplayText(lines, rows, coding, pair, [&result](std::string_view piece) {
            result.Text.append(piece.data(), static_cast<qsizetype>(piece.size()));
        });
    if (rows) {
        for (const int32_t row : FillerRows(*rows))
            result.FillerLines.push_back(row + 1);
        result.DifferenceLines = DifferenceLines(*rows);
    }
    return result;
}
