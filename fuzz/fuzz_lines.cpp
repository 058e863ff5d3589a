// The line reader and splitter on any bytes, against a plain split written
// out below; then the list's edits against a vector of strings.

#include "FuzzInput.h"
#include "LineList.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each input is split twice, by the list code and by a slow, obvious splitter, and the two must
// agree on lines and break style. The same bytes then go through a real file and through
// FormatLines and back. Last, up to sixteen edits run side by side on the list and on a vector of
// strings, compared after each one. The edits come last because they change the list the earlier
// checks rely on.
struct TPlainSplit {
    std::vector<std::string> Lines;
    TLineBreak Break = TLineBreak::CrLf;
};

TPlainSplit SplitPlainly(const std::string& bytes) {
    TPlainSplit split;
    // Text ends at the first NUL: "ab\0cd" splits as "ab". Without a NUL, find gives npos and
    // substr takes everything.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::string line;
    bool seen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        const bool crLf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        // Only the first break sets the style, so "a\r\nb\rc" is CrLf although a lone CR follows.
        // Text without a break keeps the default.
        if (!seen)
            split.Break = crLf ? TLineBreak::CrLf : c == '\r' ? TLineBreak::Cr : TLineBreak::Lf;
        seen = true;
        split.Lines.push_back(line);
        line.clear();
        if (crLf)
            ++i;
    }
    // A last line without a break still counts, but a final break adds no empty line: "a\n" is one
    // line, "a\n\n" is two.
    if (!line.empty())
        split.Lines.push_back(line);
    return split;
}

std::vector<std::string> Strings(const TLineList& list) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < list.Count(); ++i)
        lines.emplace_back(list[i]);
    return lines;
}

// One temporary file for the whole run, rewritten for every input and
// removed when the run ends.
class TScratchFile {
public:
    TScratchFile() {
        // mkstemp writes the chosen name over the X's, so this must be a writable array.
        char name[] = "/tmp/quorvane-fuzz-lines-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            FuzzFail("no temporary file");
        close(fd);
        FPath = name;
    }
    // The destructor removes the file, so a copy would delete it while the other object still uses
    // its path.
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    ~TScratchFile() { std::remove(FPath.c_str()); }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

const std::string& ScratchFile() {
    static const TScratchFile kFile;
    return kFile.Path();
}

void CheckRead(const std::string& bytes, const TPlainSplit& expected) {
    const std::string& path = ScratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        FuzzFail("cannot write the temporary file");
    // Closing flushes the bytes, which must happen before ReadLineFile opens the path.
    std::fclose(file);
    const TLineList read = ReadLineFile(path);
    if (Strings(read) != expected.Lines || read.Break() != expected.Break)
        FuzzFail("ReadLineFile differs from the plain split");
}

// Replace, Insert and InsertSorted driven by the input, mirrored on a vector.
void CheckEdits(TLineList& list, std::vector<std::string> model, TFuzzInput& input) {
    for (int op = 0; op < 16 && !input.Empty(); ++op) {
        const int count = list.Count();
        switch (input.Int(0, 2)) {
        case 0:
            if (count > 0) {
                const int i = input.Int(0, count - 1);
                const std::string text = input.Text(8);
                list.Replace(i, text);
                model[size_t(i)] = text;
            }
            break;
        case 1: {
            // The upper bound is count itself, so a text can also go in after the last line.
            const int i = input.Int(0, count);
            const std::string text = input.Text(8);
            list.Insert(i, text);
            model.insert(model.begin() + i, text);
            break;
        }
        default: {
            // The items only view these strings, so all texts are stored before the first view is
            // taken; a growing vector would move them.
            std::vector<std::string> texts;
            std::vector<std::pair<int32_t, std::string_view>> items;
            const int n = input.Int(0, 4);
            for (int k = 0; k < n; ++k)
                texts.push_back(input.Text(4));
            int32_t position = 0;
            for (const std::string& t : texts) {
                // Starting each draw at the previous position keeps the items sorted, with repeats
                // allowed.
                position = input.Int(position, count);
                items.emplace_back(position, t);
            }
            list.InsertSorted(items);
            int shift = 0;
            // Positions refer to the list before the call, so each earlier insert shifts the next
            // by one: x and y both at 1 in [a, b] give [a, x, y, b].
            for (const auto& [at, text] : items)
                model.insert(model.begin() + at + shift++, std::string(text));
            break;
        }
        }
        if (Strings(list) != model)
            FuzzFail("an edit of the list differs from the vector");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const std::string bytes = input.Bytes(size_t(input.Int(0, 65535)));
    const TPlainSplit expected = SplitPlainly(bytes);
    TLineList list = SplitLines(bytes);
    if (Strings(list) != expected.Lines || list.Break() != expected.Break)
        FuzzFail("SplitLines differs from the plain split");
    CheckRead(bytes, expected);

    // What Save writes reads back as the same lines with the same break.
    const TLineList again = SplitLines(FormatLines(list));
    if (Strings(again) != expected.Lines || again.Break() != list.Break())
        FuzzFail("FormatLines does not read back");

    CheckEdits(list, expected.Lines, input);
    return 0;
}
