// The dialogs on a screen at 200 %: the program icon is drawn at the
// screen's pixels, not stretched from its small size.
#include "AboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class TestDialogsScaled : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxIconAtTheScreensScale() {
        TAboutBox box({});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.devicePixelRatioF(), 2.0);
        const QPixmap icon = box.ProgramIcon->pixmap();
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(box.ProgramIcon->size(), QSize(32, 32));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDialogsScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogs_scaled.moc"
