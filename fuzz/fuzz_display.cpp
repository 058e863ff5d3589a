// The display decoding of a raw line: whatever the bytes, the result is valid
// UTF-8 and every byte shows as something: a tab as eight blanks, a valid
// UTF-8 sequence as its one character (coding off), any other byte as one
// character of its code page.

#include "CodePages.h"
#include "FuzzInput.h"

#include <QString>
#include <array>
#include <string>

namespace {

constexpr std::array<TCodePagePair, 6> KPairs{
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const TCodePagePair pair = KPairs[size_t(input.Int(0, int(KPairs.size()) - 1))];
    const bool oem = input.Bool();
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

    const QString legacy = DecodeLegacy(QByteArray::fromStdString(raw), pair);
    if (legacy.isEmpty() != raw.empty())
        FuzzFail("legacy decoding lost the text");
    return 0;
}
