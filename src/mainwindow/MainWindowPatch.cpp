// Save Differences As: the comparison shown, written as a unified diff.
#include "MainWindow.h"

#include "UnifiedDiff.h"

#include <exception>

namespace {

std::string Label(const QByteArray& fileName) {
    const std::string name = fileName.toStdString();
    return DiffLabel(name, DiffFileTime(name));
}

} // namespace

void TFMain::nSaveDiffClick() {
    if (!FView.Compared())
        return;
    const QByteArray chosen = ChooseFileToWrite(FileName(TSide::Left) + ".diff");
    if (chosen.isEmpty())
        return;
    std::string diff;
    try {
        diff =
            UnifiedDiff(FView.State(), Label(FileName(TSide::Left)), Label(FileName(TSide::Right)));
    } catch (const std::exception& e) { // no memory for it
        ReportError(QString::fromLocal8Bit(e.what()));
        return;
    }
    WriteFileBytes(chosen, diff);
}
