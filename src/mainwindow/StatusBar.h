#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

// A status bar of four fixed panels; the last one takes the remaining width.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    static constexpr int PanelCount = 4;
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    void SetPanelWidth(int panel, int width);
    int PanelWidth(int panel) const;

private:
    std::array<QLabel*, PanelCount> FPanels{};
};
