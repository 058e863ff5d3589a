#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>

class QWidget;
class TSearch;

// Every modal question the main window asks goes through here, so that the
// window can be driven by tests without anybody clicking.
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;
    // The chosen path, or empty when cancelled.
    virtual QString OpenFileName(QWidget* owner, const QString& folder, const QString& filter);
    virtual QString SaveFileName(QWidget* owner, const QString& preset);
    // True when the user confirmed; `font` holds the choice and is the preset.
    virtual bool ChooseFont(QWidget* owner, QFont& font);
    // Shows the find dialog; QDialog::Accepted when the user confirmed.
    virtual int RunSearch(TSearch& dialog);
    virtual QMessageBox::StandardButton Ask(QWidget* owner, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons);
};
