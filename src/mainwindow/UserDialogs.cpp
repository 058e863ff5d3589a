#include "UserDialogs.h"

#include "UnSearch.h"

#include <QFileDialog>
#include <QFontDialog>

QString TUserDialogs::OpenFileName(QWidget* owner, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, QString(), folder, filter);
}

QString TUserDialogs::SaveFileName(QWidget* owner, const QString& preset) {
    // No filter, no default extension. The window asks before replacing a
    // file itself, so that the question goes through Ask like every other.
    return QFileDialog::getSaveFileName(owner, QString(), preset, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool TUserDialogs::ChooseFont(QWidget* owner, QFont& font) {
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, font, owner, QString(), QFontDialog::MonospacedFonts);
    if (ok)
        font = chosen;
    return ok;
}

int TUserDialogs::RunSearch(TSearch& dialog) {
    return dialog.Execute();
}

QMessageBox::StandardButton TUserDialogs::Ask(QWidget* owner, QMessageBox::Icon icon,
                                              const QString& caption, const QString& text,
                                              QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, owner);
    // File names and language files are no markup: "<b>x</b>.txt" shows as it is named.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
