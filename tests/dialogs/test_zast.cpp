/*
 * Checks the splash window's place on the screen and, separately, the picture it offers. The
 * picture comes from a static method, so its pixels are examined without showing a window.
 */
#include "Zast.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class TestZast : public QObject {
    Q_OBJECT
private slots:
    void windowIsBorderlessAndCentred() {
        TZast splash;
        splash.ShowNow();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(287, 174));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
        // Centres are whole pixels and an even size has no middle pixel, so a small rounding
        // difference is allowed.
        QVERIFY((splash.geometry().center() - screenCentre).manhattanLength() <= 2);
    }

    void pictureShowsBevelIconAndNavyName() {
        const QImage picture = TZast::Picture().toImage();
        QCOMPARE(picture.size(), QSize(287, 174));
        // Raised bevel: light top-left edge, dark bottom-right edge.
        QVERIFY(qGray(picture.pixel(0, 50)) > qGray(picture.pixel(286, 50)));
        QVERIFY(qGray(picture.pixel(50, 0)) > qGray(picture.pixel(50, 173)));
        // Something of the icon stands in its 32 x 32 square at the left.
        bool iconDrawn = false;
        // Pixel (150, 5) serves as the background sample; the first pixel that differs from it
        // ends both loops.
        for (int y = 71; y < 103 && !iconDrawn; ++y)
            for (int x = 24; x < 56 && !iconDrawn; ++x)
                iconDrawn = picture.pixel(x, y) != picture.pixel(150, 5);
        QVERIFY(iconDrawn);
        // The name in navy lies to the right of the icon.
        int navy = 0;
        int navyLeft = picture.width();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == QColor(0, 0, 128)) {
                    // Only exact navy counts; blended edge pixels of the glyphs are left out.
                    ++navy;
                    navyLeft = std::min(navyLeft, x);
                }
        QVERIFY(navy > 50);
        // The icon's square ends at 24 + 32 = 56.
        QVERIFY(navyLeft > 56);
    }
};

QTEST_MAIN(TestZast)
#include "test_zast.moc"
