#include "DisplayText.h"

#include <stdexcept>
#include <string>

QByteArray DisplayLine(std::string_view line, bool coding, const TCodePagePair& pair) {
    std::string out;
    AppendDisplayLine(out, line, coding, pair);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

std::vector<int> DifferenceLines(const std::vector<TSyncLine>& rows) {
    std::vector<int> lines;
    for (const TSyncLine& s : rows)
        if (s.Differs)
            lines.push_back(s.Row + 1);
    return lines;
}

TDisplayText BuildDisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows,
                              bool coding, const TCodePagePair& pair) {
    if (rows && rows->size() != static_cast<size_t>(lines.Count()))
        throw std::invalid_argument("display rows do not match the lines");
    TDisplayText result;
    std::string out;
    int32_t row = 0;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // Filler rows stand empty in front of the line that follows them.
        for (; rows && row < (*rows)[size_t(i)].Row; ++row) {
            out += '\n';
            result.FillerLines.push_back(row + 1);
        }
        if (i > 0)
            out += '\n';
        AppendDisplayLine(out, lines[i], coding, pair);
        ++row;
    }
    result.Text = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    result.RowCount = row;
    if (rows)
        result.DifferenceLines = DifferenceLines(*rows);
    return result;
}
