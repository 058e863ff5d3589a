/*
 * Lays out four sunken text labels along the bar by hand and shows tooltips for them on demand.
 * Width changes and resizes both go through Arrange, which turns the stored widths into label
 * geometry; the constructor only stores widths, so the first resize places the labels. Tips are
 * fetched from the FTipOf callback when the tooltip event arrives.
 */
#include "StatusBar.h"

#include <QHelpEvent>
#include <QLabel>
#include <QSizeGrip>
#include <QToolTip>

namespace {
constexpr std::array<int, TStatusBar::kPanelCount> kDesignWidths = {60, 250, 60, 50};
// As wide as the window's splitters, so that the gap under a split is the split.
constexpr int kPanelGap = 3;
} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("sbMain");
    // The panels are placed by hand: the bar's own layout puts margins and
    // spacing of the style's between its items, which no split matches.
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        FPanels[i] = label;
        FWidths[i] = kDesignWidths[i];
    }
    // The labels are never added to the bar's own layout, so it would not reserve height for them.
    setMinimumHeight(FPanels[0]->sizeHint().height() + 4);
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
    FPanels.at(panel)->setText(text);
}

QString TStatusBar::PanelText(int panel) const {
    return FPanels.at(panel)->text();
}

void TStatusBar::SetPanelWidth(int panel, int width) {
    if (panel == kPanelCount - 1)
        return; // the last panel always takes what is left
    FWidths.at(panel) = std::max(0, width);
    Arrange();
}

// The stored width counts the gap at the left, so panel 1 set to 250 is drawn 247 wide; the last
// panel reports its drawn width.
int TStatusBar::PanelWidth(int panel) const {
    if (panel == kPanelCount - 1)
        return PanelGeometry(panel).width();
    return FWidths.at(panel);
}

QRect TStatusBar::PanelGeometry(int panel) const {
    return FPanels.at(panel)->geometry();
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    Arrange();
}

// With the initial widths the panels span 0-60, 63-310 and 313-370; the last starts at 373 and
// runs to the size grip, but is at least 50 wide.
void TStatusBar::Arrange() {
    const auto* grip = findChild<QSizeGrip*>();
    const int right = width() - (grip && isSizeGripEnabled() ? grip->sizeHint().width() : 0);
    const int height = FPanels[0]->sizeHint().height();
    const int top = std::max(0, (this->height() - height) / 2);
    int start = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        const int left = start + (i > 0 ? kPanelGap : 0);
        const int end = i == kPanelCount - 1 ? std::max(left + kDesignWidths[i], right)
                                             : start + FWidths[size_t(i)];
        FPanels[size_t(i)]->setGeometry(left, top, std::max(0, end - left), height);
        start += FWidths[size_t(i)];
    }
}

bool TStatusBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && FTipOf) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        for (int i = 0; i < kPanelCount; ++i)
            if (FPanels[size_t(i)]->geometry().contains(at)) {
                const QString tip = FTipOf(i);
                if (tip.isEmpty())
                    break;
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this,
                                   FPanels[size_t(i)]->geometry());
                return true;
            }
        // Over a gap or a panel with an empty tip, an earlier tip must not linger.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStatusBar::event(event);
}
