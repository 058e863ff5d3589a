#pragma once

#include "MainWindow.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TFileListGrid;
class TFileListModel;

// The names of the list's marked entries, sorted.
QStringList MarkedNames(const TFileListModel& model);

// Answers the window's modal questions from a script and records them.
class TScriptedDialogs : public TUserDialogs {
public:
    struct TQuestion {
        QMessageBox::Icon Icon;
        QString Caption;
        QString Text;
        QMessageBox::StandardButtons Buttons;
    };

    QStringList OpenAnswers; // taken from the front; empty means cancel
    QStringList OpenFolders; // the folder each open dialog started in
    QStringList SaveAnswers;
    QStringList SavePresets;
    QList<QMessageBox::StandardButton> Answers; // empty means the first button
    QList<TQuestion> Asked;
    // Runs at each question, before it is answered: the world may change
    // while a message box is open.
    std::function<void(const TQuestion&)> OnAsk;
    int FontDialogs = 0;
    QFont FontAnswer;
    bool FontConfirm = false;
    QList<QFont> FontPresets;

    // The find dialog: each answer is typed into it and confirmed, or
    // cancelled; no answer left means cancel.
    struct TSearchAnswer {
        QString Text;
        bool CaseSensitive = false;
        bool WholeWords = false;
        bool Confirm = true;
    };
    QList<TSearchAnswer> SearchAnswers;
    int Searches = 0;

    QString OpenFileName(QWidget*, const QString& folder, const QString&) override;
    int RunSearch(TSearch& dialog) override;
    QString SaveFileName(QWidget*, const QString& preset) override;
    bool ChooseFont(QWidget*, QFont& font) override;
    QMessageBox::StandardButton Ask(QWidget*, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text,
                                    QMessageBox::StandardButtons buttons) override;
};

// A main window on a temporary program folder, with scripted dialogs and a
// folder for the files a test writes.
class TWindowFixture {
public:
    TWindowFixture();
    ~TWindowFixture();
    // A fresh window on the same program folder (for restart tests).
    void Restart();

    TFMain& Window() { return *FWindow; }
    TScriptedDialogs& Dialogs() { return *FDialogs; }
    QString ProgramDir() const { return FProgramDir.path() + '/'; }
    QString Files() const { return FFiles.path() + '/'; }
    QString Write(const QString& name, const QByteArray& bytes) const;
    static QByteArray Read(const QString& path);
    // A file named by raw bytes, which a QString path cannot always spell.
    static void WriteBytes(const QByteArray& path, const QByteArray& bytes);
    static bool ExistsBytes(const QByteArray& path);
    static QByteArray ReadBytes(const QByteArray& path);
    // Columns "name" and "lookAlike" with names that are not UTF-8, each
    // beside the name it reads as when decoded (U+FFFD for the stray byte).
    static void AddByteNameRows();
    // Lists `folder` in the side's panel with the entry `name` current and
    // the focus in the list; then `key`, when given, is pressed there.
    TFileListGrid* PickInPanel(int side, const QByteArray& folder, const QByteArray& name,
                               Qt::Key key = Qt::Key_unknown);

    // Loads both sides and compares them.
    void LoadBoth(const QString& left, const QString& right);
    void Compare() { FWindow->nCmpClick(); }
    // The pane's text, line by line (filler rows as empty lines).
    QStringList PaneLines(int side) const;
    // Image of every mark of a pane by 1-based line; -1 where there is none.
    QList<int> PaneMarks(int side) const;
    // Puts the focus into a pane (as a click would).
    void Focus(QWidget* widget);

private:
    // Config of the window: never the user's own, however the test is
    // started. The home and data folders (trash) are one per test program.
    QTemporaryDir FHome;
    QTemporaryDir FProgramDir;
    QTemporaryDir FFiles;
    std::unique_ptr<TFMain> FWindow;
    TScriptedDialogs* FDialogs = nullptr;
};
