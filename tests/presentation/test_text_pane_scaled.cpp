// The pane on a screen at 200 %: its marks are drawn at the screen's pixels,
// not stretched from their small size.
#include "MarkImages.h"
#include "TextPane.h"

#include <QApplication>
#include <QTest>

namespace {

// 2-by-2 blocks of the gutter, at the given offset, whose pixels differ.
int MixedBlocks(const QImage& image, int width, int dx, int dy) {
    int mixed = 0;
    for (int y = dy; y + 1 < image.height(); y += 2)
        for (int x = dx; x + 1 < width; x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                     image.pixel(x + 1, y + 1) != p;
        }
    return mixed;
}

} // namespace

class TestTextPaneScaled : public QObject {
    Q_OBJECT
private slots:
    void marksAtTheScreensScale_data() {
        QTest::addColumn<int>("image");
        for (int image = 0; image < kMarkImageCount; ++image)
            QTest::addRow("image %d", image) << image;
    }
    void marksAtTheScreensScale() {
        QFETCH(int, image);
        TTextPane pane(TTextPane::TScrollBars::Both);
        pane.resize(200, 120);
        pane.SetDisplayText("a\nb\nc");
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.devicePixelRatioF(), 2.0);
        const QImage before = pane.grab().toImage();
        pane.AddMark(2, image);
        QApplication::processEvents();
        const QImage shown = pane.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        const int gutter = 2 * pane.marginWidth(0);
        // A picture stretched to twice its size is made of uniform 2-by-2
        // blocks at one of the four offsets; one drawn at the screen's pixels
        // is not, at any offset.
        int least = INT_MAX;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                least = std::min(least, MixedBlocks(shown, gutter, dx, dy) -
                                            MixedBlocks(before, gutter, dx, dy));
        QVERIFY2(least > 8, qPrintable(QString::number(least)));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestTextPaneScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_pane_scaled.moc"
