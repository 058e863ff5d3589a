/*
 * Builds the find dialog at fixed positions, runs it modally and hands out what was entered. OK
 * records the text in the history before accepting; Cancel leaves the history alone. Either way
 * the widgets hold the state, so FindText and Options report what the boxes show at the time of
 * the call. The help button and F1 both emit OnHelpRequested and leave the dialog open.
 */
#include "UnSearch.h"

#include "DesignFonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

TSearch::TSearch(QWidget* parent) : QDialog(parent) {
    setObjectName("Search");
    setWindowTitle(QStringLiteral("Find Text"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(359, 156);
    QFont font(DesignFonts::Ui());
    font.setPixelSize(11);
    setFont(font);

    Label1 = new QLabel(QStringLiteral("&Text to find"), this);
    Label1->setObjectName("Label1");
    Label1->move(8, 16);
    // No layout manages this dialog, so a widget without an explicit geometry has to be sized to
    // its text by hand.
    Label1->adjustSize();

    cbFindText = new QComboBox(this);
    cbFindText->setObjectName("cbFindText");
    cbFindText->setEditable(true);
    // The history is kept by Button1Click alone; Enter must not add to it,
    // and completing from it must not change what was typed.
    cbFindText->setInsertPolicy(QComboBox::NoInsert);
    cbFindText->setCompleter(nullptr);
    cbFindText->setGeometry(108, 12, 245, cbFindText->sizeHint().height());
    // The buddy lets the label's mnemonic, Alt+T, move the focus to the combo box.
    Label1->setBuddy(cbFindText);

    GroupBox4 = new QGroupBox(QStringLiteral(" Options "), this);
    GroupBox4->setObjectName("GroupBox4");
    GroupBox4->setGeometry(4, 44, 170, 65);
    cbSize = new QCheckBox(QStringLiteral("&Case sensitive"), GroupBox4);
    cbSize->setObjectName("cbSize");
    cbSize->move(12, 20);
    cbWholeWord = new QCheckBox(QStringLiteral("&Whole words only"), GroupBox4);
    cbWholeWord->setObjectName("cbWholeWord");
    cbWholeWord->move(12, 40);

    GroupBox3 = new QGroupBox(QStringLiteral(" Direction "), this);
    GroupBox3->setObjectName("GroupBox3");
    GroupBox3->setGeometry(184, 44, 170, 65);
    rbForward = new QRadioButton(QStringLiteral("Forwar&d"), GroupBox3);
    rbForward->setObjectName("rbForward");
    rbForward->move(12, 18);
    rbForward->setChecked(true);
    // Only forward searching exists.
    rbBack = new QRadioButton(QStringLiteral("&Backward"), GroupBox3);
    rbBack->setObjectName("rbBack");
    rbBack->move(12, 40);
    rbBack->setEnabled(false);
    rbBack->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 118, 353, 2);

    auto button = [this](const char* name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, 128, 75, 23);
        // Push buttons in a dialog are auto-default and would take over Enter when focused; with
        // that off, Enter stays with the default button, OK.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("OK"), 112);
    Button1->setDefault(true);
    Button2 = button("Button2", QStringLiteral("Cancel"), 196);
    Button3 = button("Button3", QStringLiteral("&Help"), 280);
    // The history is updated before accept(), so it is already complete when Execute returns.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TSearch::Button3Click);

    for (QWidget* control : std::initializer_list<QWidget*>{cbSize, cbWholeWord, rbForward, rbBack})
        control->adjustSize();
}

int TSearch::Execute() {
    // Centres on the area free of task bars. For an available area of 1920 x 1040 at the origin
    // the centre is (959, 519), the dialog's own is (179, 77), and it moves to (780, 442). With no
    // screen it stays where it is.
    if (const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    cbFindText->setFocus();
    // With the previous text selected, typing replaces it at once.
    cbFindText->lineEdit()->selectAll();
    return exec();
}

QString TSearch::FindText() const {
    return cbFindText->currentText();
}

TSearchOptions TSearch::Options() const {
    // The values are matched by position, so the order must follow the fields of TSearchOptions:
    // two bools swapped would still compile.
    return {cbSize->isChecked(), cbWholeWord->isChecked()};
}

QStringList TSearch::History() const {
    QStringList items;
    for (int i = 0; i < cbFindText->count(); ++i)
        items << cbFindText->itemText(i);
    return items;
}

void TSearch::Button1Click() {
    // Taken before clear(), which empties the edit field along with the list.
    const QString text = cbFindText->currentText();
    const QStringList history = HistoryWith(History(), text);
    cbFindText->clear();
    cbFindText->addItems(history);
    // Deselecting also blanks the edit field, so the typed text is put back last.
    cbFindText->setCurrentIndex(-1);
    cbFindText->setEditText(text);
}

void TSearch::Button3Click() {
    emit OnHelpRequested(kHelpContext);
}

void TSearch::keyPressEvent(QKeyEvent* event) {
    // F1 with a modifier, and the other keys such as Esc and Enter, go on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        Button3Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
