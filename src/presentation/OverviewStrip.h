#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

// A narrow strip beside the panes showing the whole aligned text at once:
// the differing rows and the filler rows of each side (left half, right
// half) and a frame for the rows in view. A click or a drag asks for a
// scroll to that place. Drawn from runs of rows, so any number of rows costs
// the number of runs plus the strip's height.
class TOverviewStrip : public QWidget {
    Q_OBJECT
public:
    enum class TRunKind : uint8_t { Differs, Filler };
    struct TRun {
        int32_t First, Count;
        TRunKind Kind;
        bool operator==(const TRun&) const = default;
    };

    explicit TOverviewStrip(QWidget* parent = nullptr);

    // The rows of the aligned text and each side's runs, ascending.
    void SetRuns(int32_t rows, std::array<std::vector<TRun>, 2> runs);
    const std::array<std::vector<TRun>, 2>& Runs() const { return FRuns; }
    int32_t RowCount() const { return FRows; }
    // The rows in view: the frame.
    void SetView(int32_t top, int32_t count);
    int32_t ViewTop() const { return FViewTop; }
    int32_t ViewCount() const { return FViewCount; }

    // The row a point of the strip stands for, and the top row that puts it
    // in the middle of the view.
    int32_t RowAt(int y) const;
    int32_t TopFor(int y) const;
    // The strip's pixel rows (from the top of its track) holding a mark of
    // the kind on the side (0 left, 1 right), as painted.
    std::vector<int> MarkedPixels(int side, TRunKind kind) const;

    QSize sizeHint() const override;
    static constexpr int kWidth = 16;

signals:
    // The top row both panes should scroll to.
    void OnScrollTo(int32_t top);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int TrackTop() const;
    int TrackHeight() const;
    // Per pixel of the track: 0 nothing, 1 filler, 2 differs (the stronger wins).
    std::vector<uint8_t> Pixels(int side) const;

    int32_t FRows = 0;
    std::array<std::vector<TRun>, 2> FRuns;
    int32_t FViewTop = 0;
    int32_t FViewCount = 0;
};
