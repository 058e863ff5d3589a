#pragma once

#include <QStatusBar>
#include <array>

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    std::array<QLabel*, kPanelCount> FPanels{};
    std::array<int, kPanelCount> FWidths{};
};
