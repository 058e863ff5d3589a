// The toolbar pictures: a command for one side shows which side it is for,
// and every picture is drawn at the screen's own scale.
#include "CommandTable.h"
#include "ToolbarIcons.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

QImage Picture(const char* button, qreal scale = 1.0) {
    return ToolbarIcon(QString::fromLatin1(button))
        .pixmap(QSize(16, 16), scale)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// Pixels where two pictures differ plainly, and pixels either of them covers.
struct TDifference {
    int Differing = 0;
    int Covered = 0;
};

TDifference Compare(const QImage& a, const QImage& b) {
    TDifference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            d.Covered += qAlpha(pa) > 0 || qAlpha(pb) > 0;
            d.Differing += Distance(pa, pb) > 64;
        }
    return d;
}

} // namespace

class TestToolbarIcons : public QObject {
    Q_OBJECT
private slots:
    void sidesAreMirrorImages_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<qreal>("scale");
        for (qreal scale : {1.0, 2.0}) {
            const QByteArray at = " at " + QByteArray::number(scale);
            QTest::newRow("save" + at) << QByteArray("tbbSave1") << QByteArray("tbbSave2") << scale;
            QTest::newRow("synchronize" + at)
                << QByteArray("tbbSinL") << QByteArray("tbbSinR") << scale;
        }
    }
    void sidesAreMirrorImages() {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(qreal, scale);
        const QImage l = Picture(left, scale);
        const QImage r = Picture(right, scale);
        // One picture is the other turned over, so they tell the sides apart
        // by their direction alone...
        const TDifference mirrored = Compare(l, r.mirrored(true, false));
        QVERIFY2(mirrored.Differing * 50 <= mirrored.Covered,
                 qPrintable(QString("%1 of %2").arg(mirrored.Differing).arg(mirrored.Covered)));
        // ...and that direction is no detail: a third of the picture changes.
        const TDifference pair = Compare(l, r);
        QVERIFY2(pair.Differing * 3 >= pair.Covered,
                 qPrintable(QString("%1 of %2").arg(pair.Differing).arg(pair.Covered)));
    }

    void everyButtonAtTheScreensScale_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qreal>("scale");
        for (const TButtonRow& row : CommandTable::ButtonRows()) {
            const std::string name(row.Name);
            if (!ToolbarIcon(QString::fromStdString(name)).isNull())
                for (qreal scale : {1.0, 1.5, 2.0, 3.0})
                    QTest::addRow("%s at %g", name.c_str(), scale)
                        << QString::fromStdString(name) << scale;
        }
    }
    void everyButtonAtTheScreensScale() {
        QFETCH(QString, button);
        QFETCH(qreal, scale);
        const QIcon icon = ToolbarIcon(button);
        const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
        // Drawn at the device size itself: nothing is stretched or shrunk.
        QCOMPARE(pixmap.size(), QSize(16, 16) * scale);
        QCOMPARE(pixmap.devicePixelRatio(), scale);
        QVERIFY(!icon.pixmap(QSize(16, 16), scale, QIcon::Disabled).isNull());
    }
};

QTEST_MAIN(TestToolbarIcons)
#include "test_toolbar_icons.moc"
