// The interface language: the language menu, applying a language file to the
// window, the find dialog and the message table, and showing messages.
#include "MainWindow.h"

#include "CommandTable.h"
#include "Commands.h"
#include "FileListGrid.h"
#include "UnSearch.h"

#include <QAction>
#include <QComboBox>

void TFMain::FillLanguageMenu() {
    int count = 0;
    for (const TLanguageEntry& entry : ListLanguageFiles(LanguageFolder())) {
        QAction* item = FCommands->AddItem(QStringLiteral("nLang"), entry.Name,
                                           QStringLiteral("ChangeLanguage"), count, true);
        if (!item)
            return;
        FLanguageFiles << entry.FileName;
        if (entry.Name == FLanguage)
            ChangeLanguage(item);
        ++count;
    }
}

void TFMain::ChangeLanguage(QObject* sender) {
    auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return;
    item->setChecked(true);
    FLanguage = FCommands->Caption(item);
    FLanguageFile = FLanguageFiles.value(FCommands->Tag(item));
    const TLanguageFile file(LanguageFolder() + FLanguageFile);
    TranslateMainForm(file);
    // The note of a comparison on display was written in the language before.
    ShowComparisonNote();
    // A file without a Qt language leaves Qt's dialogs English, as they
    // were before language files named one.
    FQtTranslation.Apply(file.QtTranslation());
    // The find dialog is made with the window, so it is there to translate.
    TranslateSearchForm(file, FSearch);
}

void TFMain::TranslateMainForm(const TLanguageFile& file) {
    const QString buttons = QStringLiteral("ToolbarButton");
    FCommands->Translate([&](const QString& section, const QString& key,
                             const QString& current) { return file.Read(section, key, current); },
                         [&](const QString& key, const QString& current) {
                             return file.Read(buttons, key, current);
                         });

    TranslateMessages(file, FMessages);
    for (TFileListGrid* grid : {dgFiles1, dgFiles2})
        grid->SetMarkReasonHints(FMessages.Text(TMsg::MsgOnlyHere),
                                 FMessages.Text(TMsg::MsgDiffersThere));

    const QString panel = QStringLiteral("FilePanel");
    dgFiles1->SetTitleName(file.Read(panel, QStringLiteral("0001"), dgFiles1->TitleName()));
    dgFiles1->SetTitleSize(file.Read(panel, QStringLiteral("0002"), dgFiles1->TitleSize()));
    dgFiles1->SetTitleDate(file.Read(panel, QStringLiteral("0003"), dgFiles1->TitleDate()));
    dgFiles2->SetTitleName(dgFiles1->TitleName());
    dgFiles2->SetTitleSize(dgFiles1->TitleSize());
    dgFiles2->SetTitleDate(dgFiles1->TitleDate());

    QComboBox* types = FCommands->TypeFileCombo();
    types->setToolTip(file.Read(QStringLiteral("Other"),
                                QString::fromUtf8(CommandTable::kTypeFileHintKey.data(),
                                                  qsizetype(CommandTable::kTypeFileHintKey.size())),
                                types->toolTip()));
}

std::optional<QMessageBox::StandardButton>
TFMain::AskMessage(QWidget* owner, QMessageBox::Icon icon, TMsg caption, TMsg text,
                   const QVariantList& args, QMessageBox::StandardButtons buttons) {
    QString error;
    const std::optional<QString> body = FMessages.Format(text, args, &error);
    if (!body) {
        ReportError(error);
        return std::nullopt;
    }
    return FDialogs->Ask(owner, icon, FMessages.Text(caption), *body, buttons);
}
