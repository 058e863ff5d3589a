#pragma once

#include "TextSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The find dialog, made once at start and kept for the whole run, so its
// text, options and history last until the program ends.
class TSearch : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18;

    explicit TSearch(QWidget* parent = nullptr);

    // Shows the dialog modally with the focus in the text box; QDialog's
    // Accepted (OK) or Rejected (Cancel).
    int Execute();

    QString FindText() const;
    TSearchOptions Options() const;
    QStringList History() const;

    QLabel* Label1 = nullptr;
    QComboBox* cbFindText = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* cbSize = nullptr;
    QCheckBox* cbWholeWord = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* rbForward = nullptr;
    QRadioButton* rbBack = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

public slots:
    void Button1Click();
    void Button3Click();

signals:
    void OnHelpRequested(int helpContext);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
