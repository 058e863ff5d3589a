#include "presentation/MarkImages.h"

#include <QTest>

class TestMarkImages : public QObject {
    Q_OBJECT
private slots:
    void imagesAreSmallWithTransparentCorners() {
        for (int index = 0; index < MarkImageCount; ++index) {
            const QImage image = MarkImageRgba(index);
            QCOMPARE(image.size(), QSize(16, 16));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(15, 0)), 0);
            QVERIFY(qAlpha(image.pixel(8, 11)) > 0);
        }
        QVERIFY(MarkImage(-1).isNull());
        QVERIFY(MarkImage(MarkImageCount).isNull());
    }

    void imagesDiffer() {
        QVERIFY(MarkImageRgba(0) != MarkImageRgba(1));
        QVERIFY(MarkImageRgba(1) != MarkImageRgba(2));
        // 0 is red, 2 yellow: check the dominant colour in the middle.
        const QColor warning = MarkImageRgba(0).pixelColor(5, 12);
        QVERIFY(warning.red() > 150 && warning.green() < 100);
        const QColor plain = MarkImageRgba(2).pixelColor(8, 3);
        QVERIFY(plain.red() > 200 && plain.green() > 180 && plain.blue() < 80);
    }

    void programIconHasUsualSizes() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    }
};

QTEST_MAIN(TestMarkImages)
#include "test_mark_images.moc"
