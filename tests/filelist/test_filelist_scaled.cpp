// The grid on a screen at 200 %: its icons and sort arrow are drawn at the
// screen's pixels, not stretched from their small size.
#include "FileListGrid.h"
#include "Fixture.h"

#include <QApplication>
#include <QTest>

namespace {

// 2-by-2 blocks of `area` (device pixels), at the given offset, whose pixels differ.
int MixedBlocks(const QImage& image, const QRect& area, int dx, int dy) {
    int mixed = 0;
    for (int y = area.top() + dy; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() + dx; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                     image.pixel(x + 1, y + 1) != p;
        }
    return mixed;
}

// A picture stretched to twice its size is made of uniform 2-by-2 blocks at
// one of the four offsets; one drawn at the screen's pixels is not.
int LeastMixed(const QImage& image, const QRect& area) {
    int least = INT_MAX;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            least = std::min(least, MixedBlocks(image, area, dx, dy));
    return least;
}

} // namespace

class TestFileListScaled : public QObject {
    Q_OBJECT
private slots:
    void picturesAtTheScreensScale() {
        QTemporaryDir dir;
        const QString root = dir.path() + '/';
        fixture::MakeFolder(root + "sub", fixture::At(2001, 3, 4, 10, 0));
        fixture::MakeFile(root + "file.txt", 10, fixture::At(2001, 3, 4, 10, 0));
        TFileListGrid grid;
        grid.resize(300, 120);
        grid.Model().SetDirectory(QFile::encodeName(root));
        grid.Model().SetSortFile(TSortFile::smSize);
        grid.SetTitleSize(QString()); // only the arrow in the size title
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.devicePixelRatioF(), 2.0);
        const QImage image = grid.viewport()->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        auto device = [](QRect logical) {
            return QRect(logical.topLeft() * 2, logical.size() * 2);
        };
        for (int row = 1; row <= 3; ++row) { // "..", sub, file.txt
            const QRect icon(device(grid.CellRect(1, row)).topLeft(), QSize(36, 32));
            QVERIFY2(LeastMixed(image, icon) > 0, qPrintable(QString("row %1").arg(row)));
        }
        const QRect title = device(grid.CellRect(2, 0));
        QVERIFY(LeastMixed(image, title.adjusted(title.width() / 2, 4, 0, -4)) > 0);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestFileListScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_filelist_scaled.moc"
