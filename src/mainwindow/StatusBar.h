#pragma once

#include <QStatusBar>
#include <array>
#include <functional>

class QLabel;

// A status bar of four panels; the last one takes the remaining width. The
// widths are counted from the bar's left edge, each panel's own gap at its
// left included, so panel edges stand where splits of the same widths stand.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    static constexpr int kPanelCount = 4;
    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    void SetPanelWidth(int panel, int width);
    int PanelWidth(int panel) const;
    // Where the panel is drawn, in the bar's coordinates.
    QRect PanelGeometry(int panel) const;
    // The tooltip of a panel, asked for when it is to be shown; empty: none.
    void SetPanelTips(std::function<QString(int panel)> tipOf) { FTipOf = std::move(tipOf); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Arrange();
    std::array<QLabel*, kPanelCount> FPanels{};
    std::array<int, kPanelCount> FWidths{};
    std::function<QString(int)> FTipOf;
};
