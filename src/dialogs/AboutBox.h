#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// What the About box's links and its F1 lead to; the main window supplies them.
struct TAboutActions {
    std::function<void()> OpenHomePage;
    std::function<void()> OpenSupportMail;
    std::function<void(int context)> ShowHelp;
};

// The About box: the program icon (opens the home page), name, version and a
// link to the support mail. OK closes it on Enter and on Esc.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 10;

    explicit TAboutBox(TAboutActions actions, QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label3 = nullptr; // "Technical support"
    QPushButton* OKButton = nullptr;

    void ProgramIconClick();
    void Label3Click();

private:
    TAboutActions FActions;
};
