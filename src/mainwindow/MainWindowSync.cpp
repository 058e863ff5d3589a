// Synchronising differing lines from one side into the other, and saving.
#include "MainWindow.h"

#include "FileIo.h"
#include "Messages.h"
#include "Paths.h"
#include "TextPane.h"

#include <QFile>
#include <sys/stat.h>

bool TFMain::SynchronizeBlock(TSide from) {
    return FView.SynchronizeBlock(from);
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
    for (const TTextSide& side : FView.Sides())
        if (IsEnabled(side.SyncButton)) {
            SynchronizeFrom(side.Id);
            return;
        }
}

bool TFMain::WriteSide(const QByteArray& fileName, const TLineList& lines) {
    return WriteFileBytes(fileName, FormatLines(lines));
}

bool TFMain::WriteFileBytes(const QByteArray& fileName, std::string_view bytes) {
    const bool ok = SaveFileBytes(fileName, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!ok)
        ReportError(QStringLiteral("Cannot create file %1").arg(DisplayFileName(fileName)));
    return ok;
}

void TFMain::SaveSide(TSide id) {
    TTextSide& side = Side(id);
    if (!MayOverwrite(side))
        return;
    if (WriteSide(side.FileName, side.Lines)) {
        side.Unsaved = false;
        side.Disk.Take(side.FileName);
    }
}

void TFMain::nSave1Click() {
    SaveSide(TSide::Left);
}

void TFMain::nSave2Click() {
    SaveSide(TSide::Right);
}

bool TFMain::SaveTextAs(const QByteArray& fileName, const TLineList& lines) {
    const QByteArray chosen = ChooseFileToWrite(fileName);
    if (chosen.isEmpty() || !WriteSide(chosen, lines))
        return false;
    AddOpenFile(chosen);
    // Written over the side's own file: what is on disk now is what it shows.
    for (TTextSide& side : FView.Sides())
        if (&side.Lines == &lines && side.Disk.Path() == chosen)
            side.Disk.Take(chosen);
    return true;
}

QByteArray TFMain::ChooseFileToWrite(const QByteArray& fileName) {
    // The dialog deals in text. A name taken back unchanged is the file the
    // text was shown for, whatever bytes it is named with.
    const QString preset = DisplayFileName(fileName);
    const auto bytesOf = [&](const QString& chosen) {
        return chosen == preset ? fileName : QFile::encodeName(chosen);
    };
    const auto taken = [](const QByteArray& path) {
        struct stat st {};
        return lstat(path.constData(), &st) == 0; // a dangling link is a name in use too
    };
    QString chosenText = FDialogs->SaveFileName(this, preset);
    QByteArray chosen = bytesOf(chosenText);
    // Replacing a file is asked about; No goes back to the dialog with the
    // name that was chosen.
    while (!chosenText.isEmpty() && taken(chosen)) {
        const auto answer =
            AskMessage(this, QMessageBox::Warning, TMsg::MsgQuestion, TMsg::MsgReplaceFile,
                       {chosenText}, QMessageBox::Yes | QMessageBox::No);
        if (!answer)
            return {};
        if (answer == QMessageBox::Yes)
            break;
        chosenText = FDialogs->SaveFileName(this, chosenText);
        chosen = bytesOf(chosenText);
    }
    return chosenText.isEmpty() ? QByteArray() : chosen;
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
    for (TTextSide& side : FView.Sides()) {
        if (!side.Unsaved)
            continue;
        const auto answer = AskMessage(this, QMessageBox::Question, TMsg::MsgQuestion,
                                       TMsg::MsgSaveChanges, {DisplayFileName(side.FileName)},
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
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

bool TFMain::MayLoadOver(TTextSide& side) {
    if (!side.Unsaved)
        return true;
    // The lines are still the loaded file's: that is the file asked about
    // and saved to, whatever name the load was handed.
    const QByteArray wanted = side.FileName;
    side.FileName = side.LoadedName;
    const auto answer =
        AskMessage(this, QMessageBox::Question, TMsg::MsgQuestion, TMsg::MsgSaveChanges,
                   {DisplayFileName(side.FileName)}, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        SaveSide(side.Id);
    if (side.Unsaved)
        return false;
    side.FileName = wanted;
    return true;
}
