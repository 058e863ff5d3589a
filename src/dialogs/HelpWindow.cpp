/*
 * Turns a help context number into an HTML page and shows it in a browser window with its own
 * history. SetHelpContext stores a number on a widget, and HelpContextOf finds the nearest one by
 * climbing the parents. A filter set by InstallHelpKey does that lookup on F1 and hands the number
 * to a callback, while THelpWindow::ShowTopic takes such a number, gets the file name from
 * HelpPageName and loads it from the help folder. The number 0 means no context throughout.
 */
#include "HelpWindow.h"

#include "FileIo.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TTopicPage {
    int Context;
    const char* Page;
};

constexpr TTopicPage kTopicPages[] = {
    {10, "index.html"},   {14, "open-files.html"},  {15, "file-panels.html"},
    {16, "compare.html"}, {17, "synchronize.html"}, {18, "find.html"},
    {19, "save.html"},    {24, "changes.html"},     {30, "patch.html"},
};

// The key shared by SetHelpContext and HelpContextOf; both must use the same name or the lookup
// finds nothing.
constexpr char kHelpContextProperty[] = "HelpContext";

// Help pages and their pictures are small files, read as the other small
// files are: regular files only, without waiting on a FIFO, bounded in size.
// A page that cannot be read so shows a notice in place of the page, so the
// window is never left blank.
class THelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Serves the page itself as well as what it refers to. A relative name has no file scheme, so
    // it is first resolved against the current page: pic.png on /a/help/find.html becomes
    // /a/help/pic.png. Addresses that are not local files go to the base class.
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        const TReadResult read = ReadSmallFile(url.toLocalFile());
        if (read.Status == TReadStatus::Read)
            return read.Bytes;
        // A missing picture or style sheet just stays empty; only a page gets the notice.
        if (type != QTextDocument::HtmlResource)
            return {};
        return QStringLiteral("<html><body><h2>Help page not found</h2>"
                              "<p>The help page <tt>%1</tt> is not there. The help pages belong "
                              "in the folder <tt>help</tt> beside the program.</p>"
                              "</body></html>")
            .arg(url.toLocalFile().toHtmlEscaped());
    }
};

} // namespace

// Context 18 gives find.html; a number outside the table, such as 12, gives topic-12.html, and if
// that file does not exist the browser shows its notice.
QString HelpPageName(int context) {
    for (const TTopicPage& topic : kTopicPages)
        if (topic.Context == context)
            return QString::fromLatin1(topic.Page);
    return QStringLiteral("topic-%1.html").arg(context);
}

THelpWindow::THelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), FFolder(helpFolder) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quorvane Help"));
    resize(620, 520);
    // ShowTopic joins folder and page as plain strings, so without the slash help and find.html
    // would become helpfind.html.
    if (!FFolder.endsWith('/'))
        FFolder += '/';

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        buttons->addWidget(button);
        return button;
    };
    FBack = addButton("Back", QStringLiteral("Back"), QStyle::SP_ArrowBack);
    FForward = addButton("Forward", QStringLiteral("Forward"), QStyle::SP_ArrowForward);
    QToolButton* contents =
        addButton("Contents", QStringLiteral("Contents"), QStyle::SP_DirHomeIcon);
    buttons->addStretch();
    layout->addLayout(buttons);

    FBrowser = new THelpBrowser(this);
    FBrowser->setObjectName(QStringLiteral("Browser"));
    FBrowser->setOpenExternalLinks(true);
    layout->addWidget(FBrowser);

    // There is no history yet; from here on the browser's signals switch the two buttons.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    connect(FBack, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FForward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QToolButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, FForward, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { ShowTopic(kContentsContext); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void THelpWindow::ShowTopic(int context) {
    const QWidget* modal = QApplication::activeModalWidget();
    // An open modal dialog blocks input to other windows, so help asked for from one must be
    // application modal itself to be usable. Without one it is non-modal and leaves the program
    // free.
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        hide(); // modality only changes on a hidden window
        setWindowModality(wanted);
    }
    FBrowser->setSource(QUrl::fromLocalFile(FFolder + HelpPageName(context)));
    // Done once only, so later topics leave the window where the user moved it.
    if (!FPlaced && parentWidget()) {
        // First shown over the middle of the window it belongs to.
        QRect frame(QPoint(), size());
        frame.moveCenter(parentWidget()->window()->geometry().center());
        move(frame.topLeft());
        FPlaced = true;
    }
    show();
    raise();
    activateWindow();
}

void SetHelpContext(QWidget* widget, int context) {
    widget->setProperty(kHelpContextProperty, context);
}

// A widget without the property reads as 0 and the climb goes on to its parent. The window's own
// number is still tried, but the climb ends there, so a dialog does not take the context of the
// window that owns it. A null widget gives 0.
int HelpContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property(kHelpContextProperty).toInt();
        if (context != 0)
            return context;
        if (w->isWindow())
            break;
    }
    return 0;
}

namespace {

// F1 reaches the dialog when the focused control leaves it unused, as every
// control of a dialog does.
class THelpKey : public QObject {
public:
    // Being a child of the dialog, the filter is deleted with it, so FDialog needs no check.
    THelpKey(QWidget* dialog, std::function<void(int)> showHelp)
        : QObject(dialog), FDialog(dialog), FShowHelp(std::move(showHelp)) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != FDialog || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 with Shift or another modifier is passed on untouched.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const QWidget* focus = FDialog->focusWidget();
        const int context = HelpContextOf(focus ? focus : FDialog);
        // The control's context wins over the dialog's. The callback gets 0 when neither has one,
        // and it is called unchecked, so it must not be empty.
        FShowHelp(context != 0 ? context : HelpContextOf(FDialog));
        return true;
    }

private:
    QWidget* FDialog;
    std::function<void(int)> FShowHelp;
};

} // namespace

// The dialog owns the new filter. After a second call on the same dialog only the newer callback
// sees F1, as Qt runs the latest filter first and this one consumes the key.
void InstallHelpKey(QWidget* dialog, std::function<void(int)> showHelp) {
    new THelpKey(dialog, std::move(showHelp));
}
