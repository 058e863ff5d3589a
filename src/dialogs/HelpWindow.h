#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QToolButton;

// The page that explains a help context, relative to the help folder.
QString HelpPageName(int context);

// The program's help: one window showing the HTML pages of the help folder,
// with back and forward through the pages visited. A page that is missing
// shows a "help page not found" text in place of the page.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentsContext = 10;

    explicit THelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Shows the page of a help context and brings the window forward. Opened
    // while a modal dialog runs, the window is modal over it, so it can be read
    // and closed without closing the dialog first.
    void ShowTopic(int context);
    QTextBrowser* Browser() const { return FBrowser; }

private:
    QString FFolder;
    QTextBrowser* FBrowser = nullptr;
    QToolButton* FBack = nullptr;
    QToolButton* FForward = nullptr;
    bool FPlaced = false;
};

// F1 in a dialog: the help context of the focused control or, when it has
// none, of the nearest widget around it that has one.
void SetHelpContext(QWidget* widget, int context);
int HelpContextOf(const QWidget* widget);
void InstallHelpKey(QWidget* dialog, std::function<void(int context)> showHelp);
