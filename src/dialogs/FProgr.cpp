/*
 * Shows a progress bar and a Stop button while its owner does the work. Stopping is cooperative:
 * the button, Escape and a window close all end in btCancelClick, which only sets Stopped, so the
 * owner has to read that flag and let events run for a press to arrive. StartProgress comes first,
 * then SetPosition as the work advances.
 */
#include "FProgr.h"

#include "Messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

constexpr QSize kClientSize(287, 76);
constexpr QRect kBarGeometry(8, 13, 273, 24);
constexpr QRect kButtonGeometry(101, 48, 85, 25);
constexpr int kExposeWaitMs = 500;

} // namespace

TFProgr::TFProgr(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setModal(false);
    setFixedSize(kClientSize);

    pbCompare = new QProgressBar(this);
    pbCompare->setObjectName(QStringLiteral("pbCompare"));
    pbCompare->setGeometry(kBarGeometry);
    pbCompare->setRange(0, 100);
    pbCompare->setValue(0);
    pbCompare->setTextVisible(false);

    // The window passes the current texts to StartProgress; until then the defaults.
    btCancel = new QPushButton(QString::fromUtf8(MessageDef(TMsg::MsgStop).English), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setGeometry(kButtonGeometry);
    // Otherwise QDialog could make Stop its default button, which Enter presses.
    btCancel->setAutoDefault(false);
    connect(btCancel, &QPushButton::clicked, this, &TFProgr::btCancelClick);
    btCancel->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), kClientSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFProgr::StartProgress(int max, const QString& caption, const QString& buttonCaption) {
    setWindowTitle(caption);
    btCancel->setText(buttonCaption);
    SetRange(0, max);
    // Cleared before the event loop below, so that a press of Stop during the wait is kept.
    Stopped = false;
    show();
    raise();
    activateWindow();
    btCancel->setFocus();
    // A new window can only be drawn once the window system shows it; the
    // work that follows may not let events run for a while.
    QElapsedTimer waited;
    waited.start();
    // The time limit ends the wait when the window is never exposed.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    repaint();
}

void TFProgr::SetRange(int lo, int hi) {
    // QProgressBar drags one end along when the other passes it, so the order depends on the old
    // maximum. From 0..100 to 200..300, 100 > 200 fails and the maximum moves first.
    if (pbCompare->maximum() > lo) {
        pbCompare->setMinimum(lo);
        pbCompare->setMaximum(hi);
    } else {
        pbCompare->setMaximum(hi);
        pbCompare->setMinimum(lo);
    }
}

// Qt ignores a value outside the range, so the range must be set before.
void TFProgr::SetPosition(int position) {
    pbCompare->setValue(position);
}

int TFProgr::Minimum() const {
    return pbCompare->minimum();
}
int TFProgr::Maximum() const {
    return pbCompare->maximum();
}
int TFProgr::Position() const {
    return pbCompare->value();
}

void TFProgr::btCancelClick() {
    Stopped = true;
}

void TFProgr::CloseRequest() {
    // As a press of Stop, so a disabled button stops nothing either.
    btCancel->click();
}

void TFProgr::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseRequest();
}

// The base version is not called because it would hide the dialog.
void TFProgr::reject() {
    CloseRequest();
}
