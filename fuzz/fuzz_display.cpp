// The display decoding of a raw line: whatever the bytes, the result is valid
// UTF-8 and every byte shows as something: a tab as eight blanks, a valid
// UTF-8 sequence as its one character (coding off), any other byte as one
// character of its code page.

#include "CodePages.h"
#include "DisplayText.h"
#include "FuzzInput.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<TCodePagePair, 6> kPairs{
    {{437, 1252}, {850, 1252}, {866, 1251}, {852, 1250}, {737, 1253}, {857, 1254}}};

size_t ExpectedCharacters(const std::string& raw, bool oem) {
    size_t count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] == '\t') {
            count += 8;
            ++i;
            continue;
        }
        const int length = oem ? 1 : Utf8SequenceLength(bytes + i, raw.size() - i);
        i += size_t(length > 0 ? length : 1);
        ++count;
    }
    return count;
}

// A side's pane text against the plain picture: every line on its row, every
// other row an empty filler row, the marks on differing lines and fillers.
void CheckPaneText(TFuzzInput& input, bool coding, const TCodePagePair& pair) {
    std::vector<std::string> raw;
    std::string joined;
    std::vector<TSyncLine> rows;
    const int count = input.Int(0, 12);
    int32_t row = -1;
    for (int i = 0; i < count; ++i) {
        raw.push_back(input.Text(6, '\n'));
        for (char& c : raw.back())
            if (c == '\r' || c == '\0')
                c = ' ';
        joined += raw.back() + "\n";
        row += 1 + input.Int(0, 3);
        rows.push_back({row, input.Bool()});
    }
    const TLineList lines = SplitLines(joined);
    const bool aligned = input.Bool();
    const TDisplayText shown = BuildDisplayText(lines, aligned ? &rows : nullptr, coding, pair);

    std::vector<QByteArray> expected(size_t(aligned ? row + 1 : count));
    std::vector<int> differences, fillers;
    for (int i = 0; i < count; ++i) {
        const size_t at = size_t(aligned ? rows[size_t(i)].Row : i);
        expected[at] = DisplayLine(raw[size_t(i)], coding, pair);
        if (aligned && rows[size_t(i)].Differs)
            differences.push_back(int(at) + 1);
    }
    for (int r = 0; aligned && r <= row; ++r)
        if (std::none_of(rows.begin(), rows.end(), [r](auto& s) { return s.Row == r; }))
            fillers.push_back(r + 1);
    QByteArray text;
    for (size_t r = 0; r < expected.size(); ++r)
        text += (r ? "\n" : "") + expected[r];
    if (shown.Text != text || shown.RowCount != int(expected.size()))
        FuzzFail("the pane text is not the lines on their rows");
    if (shown.DifferenceLines != differences || shown.FillerLines != fillers)
        FuzzFail("the marks are not on the differing lines and the filler rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const TCodePagePair pair = kPairs[size_t(input.Int(0, int(kPairs.size()) - 1))];
    const bool oem = input.Bool();
    CheckPaneText(input, oem, pair);
    const std::string raw = input.Rest();

    std::string shown = "x"; // appends, never replaces
    AppendDisplayLine(shown, raw, oem, pair);
    if (shown.empty() || shown.front() != 'x')
        FuzzFail("the display form does not append");
    shown.erase(0, 1);
    const QString text = QString::fromUtf8(shown);
    if (text.toUtf8() != QByteArray::fromStdString(shown))
        FuzzFail("the display form is not valid UTF-8");
    if (size_t(text.toUcs4().size()) != ExpectedCharacters(raw, oem))
        FuzzFail("a byte of the line does not show");

    // Shown piece by piece, the line is what it is shown as whole; against
    // itself with a tab made blanks, its bytes differ only where the tabs are.
    const std::vector<TShownPiece> pieces = ShownPieces(raw, oem, pair);
    std::string joined;
    size_t rawAt = 0;
    for (const TShownPiece& p : pieces) {
        if (size_t(p.RawEnd) <= rawAt || size_t(p.ShownEnd) < joined.size())
            FuzzFail("shown pieces go backwards");
        if (p.Kind == TShownPiece::Cut)
            joined += "\xE2\x80\xA6";
        else
            joined += DisplayLine(std::string_view(raw).substr(rawAt, size_t(p.RawEnd) - rawAt),
                                  oem, pair)
                          .toStdString();
        if (size_t(p.ShownEnd) != joined.size())
            FuzzFail("a shown piece ends elsewhere than its display");
        rawAt = size_t(p.RawEnd);
    }
    if (joined != shown || rawAt != raw.size())
        FuzzFail("the shown pieces are not the shown line");
    std::string untabbed = raw;
    for (size_t at; (at = untabbed.find('\t')) != std::string::npos;)
        untabbed.replace(at, 1, 8, ' ');
    const QByteArray untabbedShown = DisplayLine(untabbed, oem, pair);
    if (untabbedShown.toStdString() == shown) {
        const TCharDiff diff =
            ComputeByteDiff(raw, shown, pieces, untabbed, untabbedShown.toStdString(),
                            ShownPieces(untabbed, oem, pair));
        const bool tabs = raw.find('\t') != std::string::npos;
        if ((diff.Kind == TCharDiffKind::Changes) != tabs ||
            (tabs && diff.Reason != TRowDifference::TabsAndBlanks))
            FuzzFail("tabs against blanks not told, or told where there are none");
        for (const TCharRange& r : diff.Left)
            if (r.Begin < 0 || r.End > int32_t(shown.size()) ||
                shown.substr(size_t(r.Begin), size_t(r.End - r.Begin)).find_first_not_of(' ') !=
                    std::string::npos)
                FuzzFail("a range marks more than the blanks of a tab");
    }

    const QString legacy = DecodeLegacy(QByteArray::fromStdString(raw), pair);
    if (legacy.isEmpty() != raw.empty())
        FuzzFail("legacy decoding lost the text");
    return 0;
}
