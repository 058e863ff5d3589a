/*
 * Builds a fixed-size dialog entirely in its constructor and routes its clicks and F1 to callbacks
 * handed in by the creator. The two clickable labels call the dialog's own click methods, which
 * forward to the matching function in FActions and do nothing when it is empty. F1 goes through
 * InstallHelpKey with the context number stored on the dialog. Child widgets are owned by their Qt
 * parents, and a frame must have its geometry before children that measure it are made.
 */
#include "AboutBox.h"

#include "HelpWindow.h"
#include "MarkImages.h"
#include "Product.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// These client pixels have to change together: the panel ends at 8 + 278 = 286, leaving the same 8
// to the right edge at 294, and at 8 + 170 = 178 downwards, 10 above the button.
constexpr QSize kClientSize(294, 222);
constexpr QRect kPanelGeometry(8, 8, 278, 170);
constexpr QRect kOkGeometry(110, 188, 75, 25);

// A label that reports a left click, for the icon and the support link.
class TClickLabel : public QLabel {
public:
    TClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), FOnClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A click counts on release and only inside the label, so dragging off before letting go
    // cancels it. The base handler runs after the callback, so the callback must not destroy the
    // label.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            FOnClick)
            FOnClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> FOnClick;
};

// Reads the parent's current width, so the parent must already be sized: the inner panel, 276
// wide, gives a label of 260 with 8 free on each side.
QLabel* CentredLabel(const char* name, const QString& text, QWidget* parent, int top, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(8, top, parent->width() - 16, height);
    return label;
}

} // namespace

TAboutBox::TAboutBox(TAboutActions actions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FActions(std::move(actions)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(kClientSize);
    SetHelpContext(this, kHelpContext);

    // Lowered outside, raised inside.
    auto* outer = new QFrame(this);
    outer->setObjectName(QStringLiteral("Panel1"));
    outer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    outer->setLineWidth(1);
    outer->setGeometry(kPanelGeometry);
    auto* panel = new QFrame(outer);
    panel->setObjectName(QStringLiteral("Panel1Inner"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // One pixel in on each side keeps the sunken outer line visible: 278 x 170 becomes 276 x 168.
    panel->setGeometry(1, 1, kPanelGeometry.width() - 2, kPanelGeometry.height() - 2);

    ProgramIcon = new TClickLabel(QString(), panel, [this] { ProgramIconClick(); });
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(12, 12, 32, 32);
    // Drawn at the screen's pixels; the box lives for one showing.
    ProgramIcon->setPixmap(ApplicationIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    ProgramIcon->setToolTip(QStringLiteral("Home Page"));

    ProductName = CentredLabel("ProductName", Product::Name(), panel, 48, 28);
    QFont nameFont(Product::NameFamily());
    nameFont.setPixelSize(19);
    nameFont.setBold(true);
    ProductName->setFont(nameFont);
    QPalette namePalette = ProductName->palette();
    namePalette.setColor(QPalette::WindowText, Product::kNameColour);
    ProductName->setPalette(namePalette);

    Version = CentredLabel("Version", Product::VersionText(), panel, 80, 18);

    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(12, 116, panel->width() - 24, 2);

    auto* mailLabel = new QLabel(QStringLiteral("E-mail:"), panel);
    mailLabel->setObjectName(QStringLiteral("Label2"));
    mailLabel->setGeometry(16, 134, 56, 18);

    Label3 = new TClickLabel(QStringLiteral("Technical support"), panel, [this] { Label3Click(); });
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(76, 134, 150, 18);
    QFont linkFont = Label3->font();
    linkFont.setUnderline(true);
    Label3->setFont(linkFont);
    QPalette linkPalette = Label3->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(linkPalette);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(kOkGeometry);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Esc rejects the dialog, which closes it the same way.

    InstallHelpKey(this, [this](int context) {
        if (FActions.ShowHelp)
            FActions.ShowHelp(context);
    });

    // Centres the client size, without the title bar, in the area that docks and panels leave
    // free. In 1920 x 1080 at 0,0 the centre is 959,539, so the box goes to 813,429.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kClientSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TAboutBox::ProgramIconClick() {
    if (FActions.OpenHomePage)
        FActions.OpenHomePage();
}

void TAboutBox::Label3Click() {
    if (FActions.OpenSupportMail)
        FActions.OpenSupportMail();
}
