#include "UserDialogs.h"

#include "UnSearch.h"

#include <QFileDialog>
#include <QFontDatabase>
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

namespace {

// The face of `family` as upright or slanted and as heavy as `font`, named
// as the font files name it ("Book", "Regular", ...); `font` itself when the
// family has none such.
QFont FaceLike(const QString& family, const QFont& font) {
    QFont face = font;
    face.setFamily(family);
    for (const QString& style : QFontDatabase::styles(family)) {
        // QFontDatabase::italic() does not count an oblique face as slanted.
        const QFont candidate = QFontDatabase::font(family, style, font.pointSize());
        if (candidate.style() == font.style() && candidate.weight() == font.weight()) {
            face.setStyleName(style);
            break;
        }
    }
    return face;
}

} // namespace

bool TUserDialogs::ChooseFont(QWidget* owner, QFont& font) {
    QFontDialog dialog(owner);
    dialog.setOptions(QFontDialog::MonospacedFonts);
    dialog.setCurrentFont(font);
    // Given a font without a style name, the dialog takes whichever face of
    // the family it lands on, often an oblique one; name the matching face.
    if (font.styleName().isEmpty())
        dialog.setCurrentFont(FaceLike(dialog.currentFont().family(), font));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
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
