// The two text sides: loading a file into a side, the display form, the
// reset of a comparison and the enabling operations.
#include "MainWindow.h"

#include "CodePages.h"
#include "Commands.h"
#include "Paths.h"
#include "StatusBar.h"
#include "TextPane.h"

#include <QFile>

namespace {

const QString OpenFilter = QStringLiteral(
    "All File|*.*|Pascal|*.pas; *.dpr|C++|*.cpp;*.c;*.h;*.hpp;*.bpr|HTML|*.htm;*.html|SQL|*.sql|"
    "BAT|*.bat|INI|*.ini|Text|*.txt");

// The open filter list is written as pairs "caption|patterns"; Qt wants one
// "caption (patterns)" entry a line.
QString QtFilter(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // "*.*" means every file there; here it would hide names without a dot.
        if (patterns.trimmed() == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

QByteArray TFMain::DisplayLine(std::string_view line) const {
    std::string out;
    AppendDisplayLine(out, line, FCharSet != 0, SystemCodePagePair());
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QByteArray TFMain::DisplayText(const TLineList& lines, const std::vector<TSyncLine>* rows) const {
    const TCodePagePair pair = SystemCodePagePair();
    std::string out;
    int32_t row = 0;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // Filler rows stand empty in front of the line that follows them.
        for (; rows && row < (*rows)[size_t(i)].Row; ++row)
            out += '\n';
        if (i > 0)
            out += '\n';
        AppendDisplayLine(out, lines[i], FCharSet != 0, pair);
        row = rows ? (*rows)[size_t(i)].Row + 1 : i + 1;
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

void TFMain::SetPaneText(TTextPane* pane, const QByteArray& text, int lineCount, bool plain) {
    (pane == Memo1 ? FLeftPlain : FRightPlain) = false;
    pane->SetDisplayText(text, lineCount);
    (pane == Memo1 ? FLeftPlain : FRightPlain) = plain;
}

bool TFMain::ShowsPlainText(const TTextPane* pane) const {
    return pane == Memo1 ? FLeftPlain : FRightPlain;
}

void TFMain::ShowLines(const TLineList& lines, TTextPane* pane) {
    if (lines.Empty())
        return;
    {
        TRepaintLock lock(*pane);
        struct CaretAtStart {
            TTextPane* Pane;
            ~CaretAtStart() { Pane->CaretToStart(); }
        } caret{pane};
        // Loading a side refills the other pane with what it already shows.
        if (!ShowsPlainText(pane))
            SetPaneText(pane, DisplayText(lines), lines.Count(), true);
    }
    FState.FCompared = false;
}

void TFMain::ClearComparison() {
    FState.ClearComparison();
    Memo1->ClearMarks();
    Memo2->ClearMarks();
}

void TFMain::ResetComparison() {
    ClearComparison();
    ShowLines(FState.FLeftLines, Memo1);
    ShowLines(FState.FRightLines, Memo2);
}

void TFMain::LoadSide(int side) {
    const bool left = side == 1;
    const QString fileName = left ? FLeftFileName : FRightFileName;
    if (fileName.isEmpty())
        return;
    TLineList& lines = left ? FState.FLeftLines : FState.FRightLines;
    TTextPane* pane = left ? Memo1 : Memo2;

    ClearComparison();
    try {
        lines = ReadLineFile(PathBytes(fileName));
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Cannot open file %1").arg(fileName));
        // The side keeps the lines of the file it had, so it keeps that
        // file's name too: Save must never write them under the name that
        // failed to load.
        (left ? FLeftFileName : FRightFileName) = left ? FLeftLoadedName : FRightLoadedName;
        // The comparison lists are gone already; bring the panes and the
        // commands in line with that so nothing acts on emptied lists.
        ResetComparison();
        EnableDiffNavigation(false);
        EnableSynchronizeRight(false);
        EnableSynchronizeLeft(false);
        return;
    }
    (left ? FLeftLoadedName : FRightLoadedName) = fileName;

    QString failure;
    {
        TRepaintLock lock(*pane);
        try {
            SetPaneText(pane, DisplayText(lines), lines.Count(), true);
            SelectHighlighterByExt(fileName);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        const bool both = !FState.FLeftLines.Empty() && !FState.FRightLines.Empty();
        SetGroupEnabled("compare", both);
        FState.FCompared = false;
        pane->CaretToStart();
    }
    if (left) {
        FState.FLeftModified = false;
        FLeftUnsaved = false;
        sbMain->SetPanelText(1, fileName);
        EnableSaveLeft(false);
        ShowLines(FState.FRightLines, Memo2);
    } else {
        FState.FRightModified = false;
        FRightUnsaved = false;
        sbMain->SetPanelText(3, fileName);
        EnableSaveRight(false);
        ShowLines(FState.FLeftLines, Memo1);
    }
    EnableDiffNavigation(false);
    // No comparison is shown any more, whichever pane keeps the focus.
    EnableSynchronizeRight(false);
    EnableSynchronizeLeft(false);
    AddOpenFile(fileName);
    if (!failure.isEmpty())
        ReportError(failure);
}

void TFMain::OpenSide(int side) {
    const QString folder = PanelDirectory(side);
    const QString chosen = FDialogs->OpenFileName(this, folder, QtFilter(OpenFilter));
    if (chosen.isEmpty())
        return;
    (side == 1 ? FLeftFileName : FRightFileName) = chosen;
    SetPanelDirectory(side, ExtractFilePath(chosen));
    LoadSide(side);
}

void TFMain::tbbOpenLeftClick() {
    OpenSide(1);
}

void TFMain::tbbOpenRightClick() {
    OpenSide(2);
}

void TFMain::tbbReLoadClick() {
    LoadSide(1);
    LoadSide(2);
}

void TFMain::EnableSaveLeft(bool value) {
    SetGroupEnabled("saveLeft", value);
}

void TFMain::EnableSaveRight(bool value) {
    SetGroupEnabled("saveRight", value);
}

void TFMain::EnableDiffNavigation(bool value) {
    SetGroupEnabled("navigation", value);
}

void TFMain::EnableSynchronizeRight(bool value) {
    SetGroupEnabled("syncRight", value);
}

void TFMain::EnableSynchronizeLeft(bool value) {
    SetGroupEnabled("syncLeft", value);
}

void TFMain::EnableFindCommands(bool /*value*/) {
    // Find has no handler yet; its commands stay disabled until it has one.
}

void TFMain::SelectHighlighterByExt(const QString& /*fileName*/) {
    // File types and highlighting schemes are chosen here once they exist;
    // until then both panes show plain text.
}
