// Synchronising differing lines from one side into the other, and saving.
#include "MainWindow.h"

#include "FileIo.h"
#include "Messages.h"
#include "TextPane.h"

#include <QFile>
#include <QFileInfo>

bool TFMain::SynchronizeBlock(TSide from) {
    if (!FState.FCompared)
        return false;
    TTextSide& source = Side(from);
    TTextSide& dest = Side(OtherSide(from));
    int first = 0;
    int last = 0;
    source.Pane->SelectionLines(first, last);
    const std::vector<int32_t> rows = ::SynchronizeBlock(FState, from == TSide::Left, first - 1,
                                                         last - 1, dest.Pane->LineCount());
    if (!rows.empty())
        dest.Plain = false;
    TRepaintLock sourceLock(*source.Pane);
    TRepaintLock destLock(*dest.Pane);
    for (int32_t row : rows) {
        const TSyncRowResult found = FindSyncRow(dest.Sync, row);
        dest.Pane->ReplaceLine(row + 1, DisplayLine(dest.Lines[found.Index]));
        RemoveMark(source.Pane, row + 1);
        RemoveMark(dest.Pane, row + 1);
    }
    return !rows.empty();
}

void TFMain::SynchronizeFrom(TSide from) {
    if (!SynchronizeBlock(from))
        return;
    TTextSide& dest = Side(OtherSide(from));
    dest.Modified = true;
    dest.Unsaved = true;
    EnableSave(dest.Id, true);
}

void TFMain::tbbSinLClick() {
    SynchronizeFrom(TSide::Left);
}

void TFMain::tbbSinRClick() {
    SynchronizeFrom(TSide::Right);
}

void TFMain::nSincronizeClick() {
    for (const TTextSide& side : FSides)
        if (IsEnabled(side.SyncButton)) {
            SynchronizeFrom(side.Id);
            return;
        }
}

bool TFMain::WriteSide(const QString& fileName, const TLineList& lines) {
    const std::string bytes = FormatLines(lines);
    const bool ok = SaveFileBytes(fileName, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!ok)
        ReportError(QStringLiteral("Cannot create file %1").arg(fileName));
    return ok;
}

void TFMain::SaveSide(TSide id) {
    TTextSide& side = Side(id);
    if (WriteSide(side.FileName, side.Lines))
        side.Unsaved = false;
}

void TFMain::nSave1Click() {
    SaveSide(TSide::Left);
}

void TFMain::nSave2Click() {
    SaveSide(TSide::Right);
}

bool TFMain::SaveTextAs(const QString& fileName, const TLineList& lines) {
    QString chosen = FDialogs->SaveFileName(this, fileName);
    // Replacing a file is asked about; No goes back to the dialog with the
    // name that was chosen.
    const auto taken = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink(); // a dangling link is a name in use too
    };
    while (!chosen.isEmpty() && taken(chosen)) {
        const auto answer =
            AskMessage(this, QMessageBox::Warning, TMsg::MsgQuestion, TMsg::MsgReplaceFile,
                       {chosen}, QMessageBox::Yes | QMessageBox::No);
        if (!answer)
            return false;
        if (answer == QMessageBox::Yes)
            break;
        chosen = FDialogs->SaveFileName(this, chosen);
    }
    if (chosen.isEmpty())
        return false;
    if (!WriteSide(chosen, lines))
        return false;
    AddOpenFile(chosen);
    return true;
}

void TFMain::SaveSideAs(TSide id) {
    TTextSide& side = Side(id);
    if (!SaveTextAs(side.FileName, side.Lines))
        return;
    side.Unsaved = false;
    EnableSave(id, false);
}

void TFMain::nSaveAs1Click() {
    SaveSideAs(TSide::Left);
}

void TFMain::nSaveAs2Click() {
    SaveSideAs(TSide::Right);
}

bool TFMain::AskToSaveChanges() {
    for (TTextSide& side : FSides) {
        if (!side.Unsaved)
            continue;
        const auto answer =
            AskMessage(this, QMessageBox::Question, TMsg::MsgQuestion, TMsg::MsgSaveChanges,
                       {side.FileName}, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (!answer || answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes) {
            SaveSide(side.Id);
            if (side.Unsaved)
                return false; // the save failed and was reported; keep the window
        }
    }
    return true;
}
