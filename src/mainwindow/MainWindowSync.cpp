// Synchronising differing lines from one side into the other, and saving.
#include "MainWindow.h"

#include "Messages.h"
#include "TextPane.h"

#include <QFile>
#include <QSaveFile>

bool TFMain::SynchronizeBlock(bool fromLeft) {
    if (!FState.FCompared)
        return false;
    TTextPane* source = fromLeft ? Memo1 : Memo2;
    TTextPane* dest = fromLeft ? Memo2 : Memo1;
    int first = 0;
    int last = 0;
    source->SelectionLines(first, last);
    const std::vector<int32_t> rows =
        ::SynchronizeBlock(FState, fromLeft, first - 1, last - 1, dest->LineCount());
    const TLineList& destLines = fromLeft ? FState.FRightLines : FState.FLeftLines;
    const std::vector<TSyncLine>& destSync = fromLeft ? FState.FRightSync : FState.FLeftSync;
    if (!rows.empty())
        (fromLeft ? FRightPlain : FLeftPlain) = false;
    TRepaintLock sourceLock(*source);
    TRepaintLock destLock(*dest);
    for (int32_t row : rows) {
        const TSyncRowResult found = FindSyncRow(destSync, row);
        dest->ReplaceLine(row + 1, DisplayLine(destLines[found.Index]));
        RemoveMark(source, row + 1);
        RemoveMark(dest, row + 1);
    }
    return !rows.empty();
}

void TFMain::tbbSinLClick() {
    if (!SynchronizeBlock(true))
        return;
    FState.FRightModified = true;
    FRightUnsaved = true;
    EnableSaveRight(true);
}

void TFMain::tbbSinRClick() {
    if (!SynchronizeBlock(false))
        return;
    FState.FLeftModified = true;
    FLeftUnsaved = true;
    EnableSaveLeft(true);
}

void TFMain::nSincronizeClick() {
    if (IsEnabled("tbbSinL"))
        tbbSinLClick();
    else if (IsEnabled("tbbSinR"))
        tbbSinRClick();
}

bool TFMain::WriteSide(const QString& fileName, const TLineList& lines) {
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const std::string bytes = FormatLines(lines);
        ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
        ok = ok && file.commit();
    }
    if (!ok)
        ReportError(QStringLiteral("Cannot create file %1").arg(fileName));
    return ok;
}

void TFMain::nSave1Click() {
    if (WriteSide(FLeftFileName, FState.FLeftLines))
        FLeftUnsaved = false;
}

void TFMain::nSave2Click() {
    if (WriteSide(FRightFileName, FState.FRightLines))
        FRightUnsaved = false;
}

bool TFMain::SaveTextAs(const QString& fileName, const TLineList& lines) {
    const QString chosen = FDialogs->SaveFileName(this, fileName);
    if (chosen.isEmpty())
        return false;
    if (!WriteSide(chosen, lines))
        return false;
    AddOpenFile(chosen);
    return true;
}

void TFMain::nSaveAs1Click() {
    if (!SaveTextAs(FLeftFileName, FState.FLeftLines))
        return;
    FLeftUnsaved = false;
    EnableSaveLeft(false);
}

void TFMain::nSaveAs2Click() {
    if (!SaveTextAs(FRightFileName, FState.FRightLines))
        return;
    FRightUnsaved = false;
    EnableSaveRight(false);
}

bool TFMain::AskToSaveChanges() {
    struct Side {
        bool& Unsaved;
        const QString& FileName;
        void (TFMain::*Save)();
    };
    for (Side side : {Side{FLeftUnsaved, FLeftFileName, &TFMain::nSave1Click},
                      Side{FRightUnsaved, FRightFileName, &TFMain::nSave2Click}}) {
        if (!side.Unsaved)
            continue;
        const auto answer = FDialogs->Ask(this, QMessageBox::Question, Msg(TMsg::MsgQuestion),
                                          Msg(TMsg::MsgSaveChanges, side.FileName),
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes) {
            (this->*side.Save)();
            if (side.Unsaved)
                return false; // the save failed and was reported; keep the window
        }
    }
    return true;
}
