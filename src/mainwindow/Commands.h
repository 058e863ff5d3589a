#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

// Builds the menu bar, the popup menus, the three toolbars and the file-type
// box of the main window from the command table, runs the handler bound to a
// control when it is used, and owns the one place where menu shortcuts are
// dispatched.
//
// Senders passed to handlers: the QAction of the menu item or toolbar button
// (also for the drop-down handler of a split button), the QMenu for a popup's
// opening handler, the submenu's QAction for a submenu's opening handler
// (nSortClick), the QComboBox for cbTypeFileChange and the QToolBar for
// tbFileVisibleChanged.
//
// Shortcuts are not registered with Qt: an application event filter searches
// the main menu depth first in menu order, so Ctrl+R (on nOpenR and nRefr)
// always opens the right file, and Ctrl+C and Ctrl+N reach Compare Text and
// Next difference before a text pane sees them. The shortcut is shown after a
// tab in the item's text; use Caption()/SetCaption() (or Translate()) to
// change the caption without losing it.
//
// A click does not change a check mark: a checkable item or toggle button
// still shows its old state while its handler runs, and the handler sets the
// new one, exactly as when the command comes from its shortcut.
class TCommands : public QObject {
    Q_OBJECT
public:
    explicit TCommands(QMainWindow* window);
    ~TCommands() override;

    QAction* Item(const QString& name) const; // also a submenu's own QAction (nSort, nFile ...)
    QMenu* Menu(const QString& name) const;
    QMenuBar* MenuBar() const { return FMenuBar; }
    QToolBar* Toolbar(const QString& name) const;
    QAction* Button(const QString& name) const;
    QToolButton* ButtonWidget(const QString& name) const;
    QComboBox* TypeFileCombo() const { return FTypeFile; }

    // Every control whose handler is `handler` runs fn; binding again replaces.
    // N3Click is bound at construction to emit OnHelpRequested(10).
    void Bind(const QString& handler, std::function<void(QObject* sender)> fn);
    bool IsBound(const QString& handler) const { return FHandlers.contains(handler); }
    // Disables, and keeps disabled, every clickable control whose handler has
    // no binding, so that no command silently does nothing. Call after binding.
    void DisableUnbound();

    // A menu item created at run time (recent files, languages): it runs
    // `handler` with itself as sender. Inserted before index `before`, or
    // appended when it is out of range. Radio items of one menu exclude each other.
    QAction* AddItem(const QString& menu, const QString& caption, const QString& handler,
                     int tag = 0, bool radio = false, int before = -1);

    int Tag(QObject* control) const;
    static void SetTag(QObject* control, int tag);
    int HelpContext(const QAction* item) const;
    QString TextKey(const QAction* item) const;
    // The language file's section of the item's text key.
    QString TextSection(const QAction* item) const;
    QString Handler(const QObject* control) const;
    QString ShortcutText(const QAction* item) const;
    QString Caption(const QAction* item) const;
    void SetCaption(QAction* item, const QString& caption) const;
    void SetHint(QAction* button, const QString& hint) const;

    // In component order: menu items (main menu, then popups) with a text key,
    // and toolbar buttons with a Tag above 0.
    void ForEachTextKey(const std::function<void(QAction*, const QString& key)>& visit) const;
    void ForEachButtonTag(const std::function<void(QAction*, int tag)>& visit) const;
    // The text key of a button's hint: its Tag with four digits ("0001").
    static QString TagKey(int tag);
    // Applies a language to every keyed caption and every button hint; each
    // lookup gets the key (for a caption after its section) and the current
    // text and returns the new text.
    using TLookup = std::function<QString(const QString& key, const QString& current)>;
    using TSectionLookup =
        std::function<QString(const QString& section, const QString& key, const QString& current)>;
    void Translate(const TSectionLookup& menuText, const TLookup& hintText) const;

    // The main menu item that owns a key, and whether it and every menu above
    // it are enabled; Item is null when no item has the key.
    struct TShortcutTarget {
        QAction* Item = nullptr;
        bool Enabled = false;
    };
    TShortcutTarget FindShortcut(int keyCombination) const;

signals:
    void OnHelpRequested(int helpContext);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TControl {
        QString Name;
        QString Handler;
        QString Key;
        QString Shortcut;
        int Keys = 0;
        int HelpContext = 0;
        bool OnOpen = false;  // the handler runs when the submenu opens, not on a click
        QString Section = {}; // of Key in the language file
    };

    void BuildMenus();
    void BuildToolbars();
    QMenu* NewMenu(const QString& name, QWidget* parent, const QString& caption);
    void Run(const QString& handler, QObject* sender);
    void Clicked(QAction* control, bool checked);
    void Opening(QMenu* menu, QObject* sender, const QString& handler);
    void Lock(QAction* control);
    bool InMainWindow(const QWidget* widget) const;
    bool HelpOnMenu(QMenu* menu);
    TShortcutTarget FindIn(const QList<QAction*>& actions, int keys, bool enabled) const;

    QMainWindow* FWindow;
    QMenuBar* FMenuBar = nullptr;
    QComboBox* FTypeFile = nullptr;
    QHash<QString, QAction*> FItems;
    QHash<QString, QMenu*> FMenus;
    QHash<QString, QToolBar*> FToolbars;
    QHash<QString, QAction*> FButtons;
    QHash<QString, QToolButton*> FButtonWidgets;
    QHash<QString, QActionGroup*> FRadioGroups;
    QHash<const QObject*, TControl> FControls;
    QHash<const QMenu*, QMenu*> FHolder; // submenu -> the menu that holds it
    QHash<const QAction*, bool> FCheckedAtOpen;
    QHash<QString, std::function<void(QObject*)>> FHandlers;
    QSet<const QAction*> FLocked;
};
