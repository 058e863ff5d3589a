/*
 * Checks the small mark pictures and the program's icon by size and by single pixels, so a picture
 * that came out empty or in the wrong colour is noticed. It also counts how often DrawnIcon calls
 * the function it is given, which must happen on demand and once for each device size.
 */
#include "MarkImages.h"

#include "DrawnIcon.h"

#include <QGuiApplication>
#include <QTest>

class TestMarkImages : public QObject {
    Q_OBJECT
private slots:
    // The two upper corners must be fully transparent, while the point below the middle at (8, 11)
    // is covered in every picture.
    void imagesAreSmallWithTransparentCorners() {
        for (int index = 0; index < kMarkImageCount; ++index) {
            const QImage image = MarkImageRgba(index);
            QCOMPARE(image.size(), QSize(16, 16));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(15, 0)), 0);
            QVERIFY(qAlpha(image.pixel(8, 11)) > 0);
        }
        // An index just outside either end gives a null image.
        QVERIFY(MarkImage(-1).isNull());
        QVERIFY(MarkImage(kMarkImageCount).isNull());
    }

    void imagesDiffer() {
        QVERIFY(MarkImageRgba(0) != MarkImageRgba(1));
        QVERIFY(MarkImageRgba(1) != MarkImageRgba(2));
        // 0 is red, 2 yellow: check the dominant colour in the middle.
        const QColor warning = MarkImageRgba(0).pixelColor(5, 12);
        // Limits instead of exact values leave room for shading and smoothed edges.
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

    // The function notes each size it is asked for, so the list shows when drawing happens and
    // what is reused.
    void drawnIconDrawsEachSizeOnce() {
        QList<int> drawn;
        const QIcon icon = DrawnIcon(
            [&drawn](int pixels) {
                drawn << pixels;
                QPixmap picture(pixels, pixels);
                picture.fill(Qt::red);
                return picture;
            },
            {QSize(16, 16), QSize(32, 32)});
        QVERIFY(drawn.isEmpty()); // nothing before it is shown
        QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
        const QIcon copy = icon;
        QCOMPARE(copy.pixmap(16, 16).size(), QSize(16, 16));
        // Three pictures have been taken from the icon and its copy by now, and the copy shares
        // what was drawn: one entry.
        QCOMPARE(drawn, QList<int>{16});

        // At 200 % and 150 % the picture is drawn at the device size itself.
        const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(twice.size(), QSize(32, 32));
        QCOMPARE(twice.devicePixelRatio(), 2.0);
        QCOMPARE(icon.pixmap(QSize(16, 16), 1.5).size(), QSize(24, 24));
        // The disabled and active forms at 32 device pixels come from the picture already drawn,
        // so no entry is added.
        icon.pixmap(QSize(16, 16), 2.0, QIcon::Disabled);
        icon.pixmap(QSize(16, 16), 2.0, QIcon::Active);
        QCOMPARE(drawn, (QList<int>{16, 32, 24}));
        // 24 was drawn on request, yet only the sizes given at the start are reported.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    }

    void programIconIsSharedByTheApplication() {
        const QIcon first = ApplicationIcon();
        QVERIFY(!first.isNull());
        // Equal cache keys mean the very same icon, not a second one that looks alike.
        QCOMPARE(ApplicationIcon().cacheKey(), first.cacheKey());
        QCOMPARE(QGuiApplication::windowIcon().cacheKey(), first.cacheKey());
    }
};

QTEST_MAIN(TestMarkImages)
#include "test_mark_images.moc"
