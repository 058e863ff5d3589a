/*
 * Turns the rows of CommandTable into live menus, toolbars and buttons and sends every click, menu
 * opening and shortcut to a handler found by name. Menus are built first, because the buttons look
 * up their drop-down menus by name; handlers are bound afterwards, and DisableUnbound then greys
 * the controls that have none. FControls keeps for each control its handler, keys, help topic and
 * text key, and clicks, shortcuts, help and translation all read it. Shortcuts are not given to
 * Qt: an event filter on the application compares the keys with the main menu.
 */
#include "Commands.h"

#include "CommandTable.h"
#include "FileTypes.h"
#include "ToolbarIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// The length is passed along because a string_view need not end in a zero byte. UTF-8 decoding is
// needed for captions with characters beyond ASCII, such as the ellipsis.
QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Other modifier bits are masked off. Qt marks keys of the number pad with a bit of their own, for
// example, and with it a key would not equal the one named in the table.
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Key and modifiers packed into one number, in the same form as the overload below gives for a
// shortcut text, so the two can be compared directly.
int KeysOf(const QKeyEvent& event) {
    return QKeyCombination(event.modifiers() & kShortcutModifiers, Qt::Key(event.key()))
        .toCombined();
}

// Only the first key combination of the text counts. An empty text gives 0, which stands for no
// shortcut.
int KeysOf(const QString& portable) {
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    return sequence.isEmpty() ? 0 : sequence[0].toCombined();
}

// Qt draws what follows the tab in the shortcut column of the menu. It is text and nothing more:
// the action gets no real shortcut, so Qt does not trigger it beside the event filter.
QString MenuText(const QString& caption, const QString& shortcut) {
    return shortcut.isEmpty() ? caption : caption + '\t' + shortcut;
}

// Gives the drop-down arrow of a button its designed width.
class TArrowStyle : public QProxyStyle {
public:
    // A proxy style takes ownership of the style it wraps, so it gets a fresh instance of the
    // application's style by name and not the application's own object.
    TArrowStyle(int arrowWidth)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
          FArrowWidth(arrowWidth) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Split buttons get their arrow width from here, and the press test in TDropButton sees
        // the same width through subControlRect.
        if (metric == PM_MenuButtonIndicator)
            return FArrowWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // A button that opens its menu from anywhere on it gets its arrow in a
    // strip of its own at the right end, the picture centred beside it; the
    // style would draw the arrow as a speck in the corner.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        // Only a tool button that has a menu and no separate arrow part is drawn by the code
        // below; everything else, split buttons included, goes to the wrapped style.
        if (control != CC_ToolButton || !button ||
            !button->features.testFlag(QStyleOptionToolButton::HasMenu) ||
            button->features.testFlag(QStyleOptionToolButton::MenuButtonPopup)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // First pass: the frame and background alone. Without the menu flag the style draws no
        // arrow of its own, and without icon and text nothing is centred over the full width.
        QStyleOptionToolButton panel = *button;
        panel.features &= ~QStyleOptionToolButton::HasMenu;
        panel.icon = QIcon();
        panel.text.clear();
        QProxyStyle::drawComplexControl(control, &panel, painter, widget);

        // Second pass: the picture, centred in what is left beside the arrow strip. The sort
        // button is 35 wide with an arrow of 7, so the picture gets 28.
        QStyleOptionToolButton label = *button;
        label.features &= ~QStyleOptionToolButton::HasMenu;
        label.rect = button->rect.adjusted(0, 0, -FArrowWidth, 0);
        drawControl(CE_ToolButtonLabel, &label, painter, widget);

        QStyleOption arrow = *button;
        // For a button at the origin, 35 wide and 25 high, with an arrow width of 7, this starts
        // at x = 34 + 1 - 7 = 28 and y = 12 - 3 = 9 and is 6 by 7, which leaves one pixel free at
        // the right edge.
        arrow.rect =
            QRect(button->rect.right() + 1 - FArrowWidth,
                  button->rect.center().y() - FArrowWidth / 2, FArrowWidth - 1, FArrowWidth);
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }

private:
    // In pixels; used both as the metric of split buttons and as the strip width in the drawing
    // above.
    int FArrowWidth;
};

// A tool button that reports a press on its drop-down arrow before the menu
// opens, so the drop-down handler can prepare the menu.
class TDropButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // Empty for buttons without a drop-down handler; the press handler tests it before the call.
    std::function<void()> OnDropDown;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && popupMode() == MenuButtonPopup && OnDropDown) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            // The button's own style is asked, so the area tested is the one on the screen, with
            // the width set by TArrowStyle.
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, this);
            if (arrow.isValid() && arrow.contains(event->position().toPoint()))
                OnDropDown();
        }
        // The base class opens the menu from here, so the call has to stay after OnDropDown; the
        // other way round the menu would appear with its old content.
        QToolButton::mousePressEvent(event);
    }
};

} // namespace

// BuildMenus has to run before BuildToolbars, which looks the drop-down menus up in FMenus. The
// filter goes on the application, not the window, because keys are delivered to whichever widget
// has the focus.
TCommands::TCommands(QMainWindow* window) : QObject(window), FWindow(window) {
    setObjectName("Commands");
    BuildMenus();
    BuildToolbars();
    Bind(QStringLiteral("N3Click"),
         [this](QObject*) { emit OnHelpRequested(CommandTable::kMainHelpContext); });
    qApp->installEventFilter(this);
}

TCommands::~TCommands() {
    // The application object may already be gone when this runs, and qApp is then null.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Creates a menu and registers it under its name, which is how rows and buttons find it. The
// parent owns the menu.
QMenu* TCommands::NewMenu(const QString& name, QWidget* parent, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    FMenus.insert(name, menu);
    return menu;
}

void TCommands::BuildMenus() {
    FMenuBar = FWindow->menuBar();
    FMenuBar->setObjectName(Str(CommandTable::kMainMenu));
    // Popup menus come first so that the rows below can name them as holders. A popup has no item
    // of its own in a menu, so it is itself the sender of its opening handler.
    for (const TPopupRow& row : CommandTable::PopupRows()) {
        QMenu* popup = NewMenu(Str(row.Name), FWindow, QString());
        connect(popup, &QMenu::aboutToShow, this,
                [this, popup, handler = Str(row.OpenHandler)] { Opening(popup, popup, handler); });
    }

    for (const TMenuRow& row : CommandTable::MenuRows()) {
        const QString name = Str(row.Name);
        const bool onBar = row.Menu == CommandTable::kMainMenu;
        // Null for a menu on the bar. For all other rows the holder must exist by now, which is
        // why the order of the table matters.
        QMenu* holder = onBar ? nullptr : FMenus.value(Str(row.Menu));
        Q_ASSERT(onBar || holder);
        QAction* item = nullptr;
        TControl info{name, Str(row.Handler), Str(row.Key), Str(row.Shortcut), 0, row.HelpContext};
        info.Section = Str(row.Section.empty() ? CommandTable::kMenuSection : row.Section);
        // The shortcut is parsed once here; key presses later compare plain numbers.
        info.Keys = KeysOf(info.Shortcut);

        switch (row.Kind) {
        case TItemKind::Separator:
            item = holder->addSeparator();
            break;
        case TItemKind::Submenu: {
            QMenu* sub =
                NewMenu(name, onBar ? static_cast<QWidget*>(FMenuBar) : holder, Str(row.Caption));
            item = onBar ? FMenuBar->addMenu(sub) : holder->addMenu(sub);
            // Records the menu above a submenu, so that help can walk upwards. Menus on the bar
            // get no entry, and the walk ends there.
            if (holder)
                FHolder.insert(sub, holder);
            connect(sub, &QMenu::aboutToShow, this,
                    [this, sub, item, handler = info.Handler] { Opening(sub, item, handler); });
            // Keeps DisableUnbound from greying a submenu whose opening handler is not bound: its
            // items must stay reachable.
            info.OnOpen = true;
            break;
        }
        case TItemKind::Command:
            item = new QAction(MenuText(Str(row.Caption), info.Shortcut), holder);
            holder->addAction(item);
            if (row.Checked || row.Checkable || !row.RadioGroup.empty())
                item->setCheckable(true);
            if (!row.RadioGroup.empty()) {
                // A reference to the entry in the map: the first item of a group creates the group
                // and stores it, the following ones join it.
                QActionGroup*& group = FRadioGroups[Str(row.RadioGroup)];
                if (!group)
                    group = new QActionGroup(holder);
                group->addAction(item);
            }
            item->setChecked(row.Checked);
            if (row.Default)
                holder->setDefaultAction(item);
            // The triggered signal comes from a user's action and not from setChecked, so handlers
            // may set marks without starting themselves again.
            connect(item, &QAction::triggered, this,
                    [this, item](bool checked) { Clicked(item, checked); });
            break;
        }
        item->setObjectName(name);
        item->setEnabled(row.Enabled);
        SetTag(item, row.Tag);
        FItems.insert(name, item);
        FControls.insert(item, info);
    }
}

void TCommands::BuildToolbars() {
    for (const TToolbarRow& row : CommandTable::ToolbarRows()) {
        auto* toolbar = new QToolBar(Str(row.Caption), FWindow);
        toolbar->setObjectName(Str(row.Name));
        toolbar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        toolbar->setMovable(true);
        toolbar->setFloatable(true);
        toolbar->setIconSize(QSize(16, 16));
        FWindow->addToolBar(Qt::TopToolBarArea, toolbar);
        FToolbars.insert(toolbar->objectName(), toolbar);
        connect(toolbar, &QToolBar::visibilityChanged, this,
                [this, toolbar] { Run(Str(CommandTable::kToolbarVisibleHandler), toolbar); });
    }

    // One style serves all buttons with the same arrow width. The table has the widths 12 and 7,
    // so two styles cover its three menu buttons.
    QHash<int, TArrowStyle*> arrowStyles;
    for (const TButtonRow& row : CommandTable::ButtonRows()) {
        QToolBar* toolbar = FToolbars.value(Str(row.Toolbar));
        const QString name = Str(row.Name);
        const QString hint = Str(row.Hint);
        TControl info{name, Str(row.Handler), {}, {}, 0, 0};

        if (row.Kind == TButtonKind::Separator) {
            toolbar->addSeparator()->setObjectName(name);
            continue;
        }
        if (row.Kind == TButtonKind::Combo) {
            FTypeFile = new QComboBox(toolbar);
            FTypeFile->setObjectName(name);
            FTypeFile->setEditable(false);
            FTypeFile->setFixedWidth(row.Width);
            FTypeFile->setMaxVisibleItems(CommandTable::kTypeFileVisibleItems);
            for (const TFileType& type : FileTypes::All())
                FTypeFile->addItem(Str(type.ItemText));
            // Adding the first entry to an empty box selects it; this takes the selection away
            // again.
            FTypeFile->setCurrentIndex(-1);
            FTypeFile->setToolTip(hint);
            toolbar->addWidget(FTypeFile);
            // The activated signal is sent for a choice by the user, so setting the index in code
            // does not run the handler.
            connect(FTypeFile, &QComboBox::activated, this,
                    [this, handler = info.Handler] { Run(handler, FTypeFile); });
            FControls.insert(FTypeFile, info);
            continue;
        }

        // The action holds the state and the button only displays it: enabling, checking or
        // renaming the action shows on the button at once. Handlers get the action as their
        // sender.
        auto* action = new QAction(ToolbarIcon(name), hint, toolbar);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setEnabled(row.Enabled);
        action->setCheckable(row.Kind == TButtonKind::Toggle);
        SetTag(action, row.Tag);

        auto* button = new TDropButton(toolbar);
        button->setObjectName(name);
        button->setDefaultAction(action);
        // Keeps the keyboard focus where it is when a button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(row.Width, CommandTable::kButtonHeight);
        SetTag(button, row.Tag);
        if (!row.Menu.empty()) {
            button->setMenu(FMenus.value(Str(row.Menu)));
            button->setPopupMode(row.Kind == TButtonKind::Split ? QToolButton::MenuButtonPopup
                                                                : QToolButton::InstantPopup);
            TArrowStyle*& style = arrowStyles[row.ArrowWidth];
            if (!style)
                style = new TArrowStyle(row.ArrowWidth);
            button->setStyle(style);
        }
        if (!row.DropdownHandler.empty())
            button->OnDropDown = [this, action, handler = Str(row.DropdownHandler)] {
                Run(handler, action);
            };
        toolbar->addWidget(button);
        // The sort button has no handler of its own. A click on it only opens its menu, whose
        // items do the work.
        if (!info.Handler.isEmpty())
            connect(action, &QAction::triggered, this,
                    [this, action](bool checked) { Clicked(action, checked); });
        FButtons.insert(name, action);
        FButtonWidgets.insert(name, button);
        FControls.insert(action, info);
    }
    // The styles go after the buttons that use them: a toolbar frees its
    // children in the order they were made.
    for (TArrowStyle* style : arrowStyles)
        style->setParent(FWindow);
}

QAction* TCommands::Item(const QString& name) const {
    return FItems.value(name);
}
QMenu* TCommands::Menu(const QString& name) const {
    return FMenus.value(name);
}
QToolBar* TCommands::Toolbar(const QString& name) const {
    return FToolbars.value(name);
}
QAction* TCommands::Button(const QString& name) const {
    return FButtons.value(name);
}
QToolButton* TCommands::ButtonWidget(const QString& name) const {
    return FButtonWidgets.value(name);
}

// A second Bind under the same name takes the place of the first for later runs. Binding does not
// enable controls that were locked before.
void TCommands::Bind(const QString& handler, std::function<void(QObject*)> fn) {
    FHandlers.emplace(handler, std::move(fn));
}

// An empty or unbound name does nothing, so controls may send events, such as a toolbar becoming
// visible, before their handlers are bound.
void TCommands::Run(const QString& handler, QObject* sender) {
    if (handler.isEmpty())
        return;
    const auto found = FHandlers.constFind(handler);
    if (found == FHandlers.constEnd())
        return;
    // A copy, so a handler that rebinds itself is not destroyed while it runs.
    const std::function<void(QObject*)> fn = found.value();
    fn(sender);
}

// The platform checks a checkable item before its handler runs; the handlers
// here expect the state from before the click and set the new state
// themselves, as they do for a shortcut.
void TCommands::Clicked(QAction* control, bool checked) {
    if (control->isCheckable()) {
        // In a radio group Qt has already moved the mark to the clicked item, so the marks noted
        // when the menu opened are put back. If "Name" was marked and "Size" is clicked, "Size" is
        // cleared and "Name" marked again before the handler runs with "Size" as sender. Clearing
        // first and marking second also restores a group in which nothing was marked. An item with
        // no note keeps its present state.
        if (QActionGroup* group = control->actionGroup()) {
            const QList<QAction*> members = group->actions();
            for (QAction* member : members)
                if (!FCheckedAtOpen.value(member, member->isChecked()))
                    member->setChecked(false);
            for (QAction* member : members)
                if (FCheckedAtOpen.value(member, member->isChecked()))
                    member->setChecked(true);
        } else {
            // Undoes Qt's switch: an option that was off arrives here checked and is turned off
            // again, and the handler then turns it on.
            control->setChecked(!checked);
        }
    }
    Run(FControls.value(control).Handler, control);
}

void TCommands::Opening(QMenu* menu, QObject* sender, const QString& handler) {
    // The handler goes first because it may add items or move the marks; the states noted below
    // must be those the user sees in the open menu.
    Run(handler, sender);
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions)
        if (action->actionGroup())
            FCheckedAtOpen.insert(action, action->isChecked());
}

QAction* TCommands::AddItem(const QString& menuName, const QString& caption, const QString& handler,
                            int tag, bool radio, int before) {
    QMenu* menu = Menu(menuName);
    if (!menu)
        return nullptr;
    auto* item = new QAction(caption, menu);
    const QList<QAction*> actions = menu->actions();
    // An index outside the present items appends: with three items, 0 puts the new one first,
    // while -1 or 3 puts it last.
    menu->insertAction(before >= 0 && before < actions.size() ? actions[before] : nullptr, item);
    SetTag(item, tag);
    if (radio) {
        item->setCheckable(true);
        // Groups are stored by name, so radio items added here join any group of the table that
        // carries the menu's name.
        QActionGroup*& group = FRadioGroups[menuName];
        if (!group)
            group = new QActionGroup(menu);
        group->addAction(item);
    }
    // An added item has no name, text key or shortcut: Item does not find it, translation leaves
    // it alone, and no key press reaches it.
    FControls.insert(item, TControl{{}, handler, {}, {}, 0, 0});
    connect(item, &QAction::triggered, this,
            [this, item](bool checked) { Clicked(item, checked); });
    // The maps are keyed by address. Without this clean-up, an item created later at the same
    // address would inherit the old entries. The pointer serves only as a key here, since the item
    // is already being destroyed.
    connect(item, &QObject::destroyed, this, [this, item] {
        FControls.remove(item);
        FCheckedAtOpen.remove(item);
        FLocked.remove(item);
    });
    // Handlers should be bound before items are added for them: an item locked here stays grey
    // after a later Bind until something enables it.
    if (!IsBound(handler))
        Lock(item);
    return item;
}

void TCommands::Lock(QAction* control) {
    control->setEnabled(false);
    if (FLocked.contains(control))
        return;
    FLocked.insert(control);
    // Code elsewhere may enable the control by its own rules; this turns it off again as long as
    // its handler is unbound. Disabling sends the signal once more, but the control is then
    // disabled and the chain ends. Once the handler is bound, enabling holds.
    connect(control, &QAction::changed, this, [this, control] {
        if (control->isEnabled() && !IsBound(FControls.value(control).Handler))
            control->setEnabled(false);
    });
}

// To be called after the handlers are bound, as anything unbound at that moment is greyed.
// Controls without a handler name and submenus are left as they are.
void TCommands::DisableUnbound() {
    for (auto it = FControls.cbegin(); it != FControls.cend(); ++it) {
        if (it->Handler.isEmpty() || it->OnOpen || IsBound(it->Handler))
            continue;
        QObject* control = const_cast<QObject*>(it.key());
        // Menu items and buttons are actions and are kept disabled by Lock. The file-type box is a
        // widget and is just disabled once.
        if (auto* action = qobject_cast<QAction*>(control))
            Lock(action);
        else if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(false);
    }
}

// The number is kept as a dynamic property, so menu items and buttons share it without a class of
// their own. A null control, or one without the property, gives 0.
int TCommands::Tag(QObject* control) const {
    return control ? control->property("Tag").toInt() : 0;
}

void TCommands::SetTag(QObject* control, int tag) {
    control->setProperty("Tag", tag);
}

int TCommands::HelpContext(const QAction* item) const {
    return FControls.value(item).HelpContext;
}

QString TCommands::TextKey(const QAction* item) const {
    return FControls.value(item).Key;
}

QString TCommands::TextSection(const QAction* item) const {
    return FControls.value(item).Section;
}

QString TCommands::Handler(const QObject* control) const {
    return FControls.value(control).Handler;
}

QString TCommands::ShortcutText(const QAction* item) const {
    return FControls.value(item).Shortcut;
}

// The caption alone, without the shortcut after the tab: "Compare Text" from "Compare
// Text\tCtrl+C". Translation needs it this way, or the shortcut would be added twice.
QString TCommands::Caption(const QAction* item) const {
    const QString text = item->text();
    const qsizetype tab = text.indexOf('\t');
    return tab < 0 ? text : text.left(tab);
}

void TCommands::SetCaption(QAction* item, const QString& caption) const {
    item->setText(MenuText(caption, ShortcutText(item)));
}

void TCommands::SetHint(QAction* button, const QString& hint) const {
    button->setText(hint);
    button->setToolTip(hint);
}

// Walks the table and not the live items, so entries added at run time are not visited.
void TCommands::ForEachTextKey(const std::function<void(QAction*, const QString&)>& visit) const {
    for (const TMenuRow& row : CommandTable::MenuRows())
        if (!row.Key.empty())
            visit(Item(Str(row.Name)), Str(row.Key));
}

// Rows with tag 0 must be skipped, because the file-type box and the separator have no entry among
// the buttons and the visitor would get a null action.
void TCommands::ForEachButtonTag(const std::function<void(QAction*, int)>& visit) const {
    for (const TButtonRow& row : CommandTable::ButtonRows())
        if (row.Tag > 0)
            visit(Button(Str(row.Name)), row.Tag);
}

// Pads the number to four decimal digits: 7 gives "0007" and 20 gives "0020".
QString TCommands::TagKey(int tag) {
    return QStringLiteral("%1").arg(tag, 4, 10, QLatin1Char('0'));
}

// Both lookups get the current text as their last argument, to return when they have nothing
// better. The hint of the file-type box is not covered here.
void TCommands::Translate(const TSectionLookup& menuText, const TLookup& hintText) const {
    ForEachTextKey([&](QAction* item, const QString& key) {
        SetCaption(item, menuText(TextSection(item), key, Caption(item)));
    });
    ForEachButtonTag([&](QAction* button, int tag) {
        SetHint(button, hintText(TagKey(tag), button->toolTip()));
    });
}

// Searches depth first in menu order and stops at the first item with these keys. A disabled
// submenu disables everything beneath it, so the flag is passed down. A disabled match is still
// returned, with Enabled false, so that the caller can tell it from no match.
TCommands::TShortcutTarget TCommands::FindIn(const QList<QAction*>& actions, int keys,
                                             bool enabled) const {
    for (QAction* action : actions) {
        if (QMenu* sub = QMenu::menuInAction(action)) {
            const TShortcutTarget found =
                FindIn(sub->actions(), keys, enabled && action->isEnabled());
            if (found.Item)
                return found;
        } else if (!action->isSeparator()) {
            const auto info = FControls.constFind(action);
            if (info != FControls.constEnd() && info->Keys == keys)
                return {action, enabled && action->isEnabled()};
        }
    }
    return {};
}

TCommands::TShortcutTarget TCommands::FindShortcut(int keyCombination) const {
    // Items without a shortcut store 0 and would otherwise all match.
    if (keyCombination == 0)
        return {};
    return FindIn(FMenuBar->actions(), keyCombination, FMenuBar->isEnabled());
}

// Keeps the shortcuts of the main menu from acting in dialogs, which are windows of their own.
bool TCommands::InMainWindow(const QWidget* widget) const {
    const QWidget* top = widget->window();
    if (top == FWindow)
        return true;
    // A floating toolbar is a window of its own but still part of the main window.
    for (const QToolBar* toolbar : FToolbars)
        if (top == toolbar)
            return true;
    return false;
}

// F1 on a highlighted item: the item's topic, else the topic of the nearest
// menu above it that has one, else the main window's.
bool TCommands::HelpOnMenu(QMenu* menu) {
    int context = menu->activeAction() ? HelpContext(menu->activeAction()) : 0;
    // F1 on "Name" in the sort menu finds topic 0 there, so the loop takes 15 from the row of
    // nSort.
    for (QMenu* m = menu; context == 0 && m; m = FHolder.value(m))
        context = HelpContext(m->menuAction());
    if (context == 0)
        context = CommandTable::kMainHelpContext;
    // The whole chain of open menus is closed before help is asked for, so none of them stays open
    // over it.
    for (QMenu* m = menu; m; m = FHolder.value(m))
        m->close();
    emit OnHelpRequested(context);
    return true;
}

bool TCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A key arrives twice: first as ShortcutOverride, where accepting it tells Qt to deliver it as
    // an ordinary key press, then as KeyPress. Both have to be caught, and the handler runs on the
    // second alone, so once per press.
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    // Qt also sends key events to window objects that are not widgets; those pass through, and the
    // key is dealt with when it reaches the widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int keys = KeysOf(*key);

    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        // The comparison by address makes sure the menu is one of those registered here, not
        // another that happens to have the same name. Other keys go on to the menu, which needs
        // them for moving and choosing.
        if (keys == Qt::Key_F1 && FMenus.value(menu->objectName()) == menu) {
            event->accept();
            return type == QEvent::ShortcutOverride || HelpOnMenu(menu);
        }
        return false;
    }
    if (!InMainWindow(widget))
        return false;
    const TShortcutTarget target = FindShortcut(keys);
    if (!target.Item)
        return false;
    // The key is used up even when its item is disabled.
    event->accept();
    // No Clicked here: a key press has not switched any mark, so there is nothing to undo before
    // the handler runs.
    if (type == QEvent::KeyPress && target.Enabled)
        Run(FControls.value(target.Item).Handler, target.Item);
    // Stops the event, so the focused widget does not act on the same key as well; Ctrl+C, for
    // instance, goes to the menu and not to a text field.
    return true;
}
