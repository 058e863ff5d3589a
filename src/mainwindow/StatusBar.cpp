#include "StatusBar.h"

#include <QLabel>

namespace {
constexpr std::array<int, TStatusBar::PanelCount> DesignWidths = {60, 250, 60, 50};
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("sbMain");
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        FPanels[i] = label;
        if (i < PanelCount - 1) {
            SetPanelWidth(i, DesignWidths[i]);
            addWidget(label);
        } else {
            label->setMinimumWidth(DesignWidths[i]);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            addWidget(label, 1);
        }
    }
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
    FPanels.at(panel)->setText(text);
}

QString TStatusBar::PanelText(int panel) const {
    return FPanels.at(panel)->text();
}

void TStatusBar::SetPanelWidth(int panel, int width) {
    if (panel == PanelCount - 1)
        return; // the last panel always takes what is left
    FPanels.at(panel)->setFixedWidth(std::max(0, width));
}

int TStatusBar::PanelWidth(int panel) const {
    if (panel == PanelCount - 1)
        return FPanels[panel]->width();
    return FPanels.at(panel)->maximumWidth();
}
