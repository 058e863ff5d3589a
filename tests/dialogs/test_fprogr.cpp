/*
 * Drives a progress dialog as its user and its owner would: starts it, presses its button, tries
 * to close it and moves its range. The tests meet in the flag Stopped, which StartProgress clears
 * and the button, a close request or Escape sets, while the window itself stays open. Most tests
 * build their own dialog on the stack, and those that depend on exposure or focus wait for the
 * window first.
 */
#include "FProgr.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestFProgr : public QObject {
    Q_OBJECT
private slots:
    // Checks the state before StartProgress: fixed geometry, default texts and range, and a title
    // bar without buttons or menu.
    void formLayout() {
        TFProgr dialog;
        QCOMPARE(dialog.size(), QSize(287, 76));
        QCOMPARE(dialog.pbCompare->geometry(), QRect(8, 13, 273, 24));
        QCOMPARE(dialog.pbCompare->minimum(), 0);
        QCOMPARE(dialog.pbCompare->maximum(), 100);
        QCOMPARE(dialog.btCancel->geometry(), QRect(101, 48, 85, 25));
        QCOMPARE(dialog.btCancel->text(), QStringLiteral("Stop"));
        QVERIFY(!dialog.Stopped);
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint)));
        const QPoint screenCentre = QApplication::primaryScreen()->availableGeometry().center();
        // Two pixels are allowed because centres are whole pixels, and an odd remainder of the
        // screen size cannot be halved evenly.
        QVERIFY((dialog.geometry().center() - screenCentre).manhattanLength() <= 2);
    }

    void startShowsModelessWithStopFocused() {
        QWidget owner;
        owner.show();
        // The owner is the parent and would delete the dialog too; deleting it first at the end
        // takes it off the owner's list, so it is freed once.
        auto* dialog = new TFProgr(&owner);
        // Set beforehand to show that StartProgress clears a stop left over from an earlier run.
        dialog->Stopped = true;
        dialog->StartProgress(250, QStringLiteral("Process: Comparison of Files"),
                              QStringLiteral("Halt"));
        // Keyboard focus exists only in an active window, so the focus check below depends on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Process: Comparison of Files"));
        QCOMPARE(dialog->btCancel->text(), QStringLiteral("Halt"));
        QCOMPARE(dialog->pbCompare->minimum(), 0);
        QCOMPARE(dialog->pbCompare->maximum(), 250);
        QVERIFY(!dialog->Stopped);
        QCOMPARE(QApplication::focusWidget(), dialog->btCancel);
        delete dialog;
    }

    void stopButton() {
        TFProgr dialog;
        dialog.StartProgress(10, QStringLiteral("c"), QStringLiteral("Stop"));
        QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
        QVERIFY(dialog.Stopped);
    }

    void closeRequestsStopAndKeepTheWindow_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("close") << 0;
        QTest::newRow("Escape") << 1;
    }
    void closeRequestsStopAndKeepTheWindow() {
        QFETCH(int, how);
        TFProgr dialog;
        dialog.StartProgress(10, QStringLiteral("c"), QStringLiteral("Stop"));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // close() gives false when the window refuses the request; Escape returns nothing, so its
        // effect is seen in the two checks below.
        if (how == 0)
            QVERIFY(!dialog.close());
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.Stopped);
        QVERIFY(dialog.isVisible());
    }

    // While the button is disabled a close request is still refused, but it must not count as a
    // stop either.
    void closeWhileStopIsDisabledStopsNothing() {
        TFProgr dialog;
        dialog.StartProgress(10, QStringLiteral("c"), QStringLiteral("Stop"));
        dialog.btCancel->setEnabled(false);
        QVERIFY(!dialog.close());
        QVERIFY(!dialog.Stopped);
        QVERIFY(dialog.isVisible());
    }

    // The rows move the range in ways where setting one end at a time would pass through a
    // reversed range: from 0..100 to 150..300, a new low end of 150 would briefly lie above the
    // old high end of 100.
    void rangeOrdering_data() {
        QTest::addColumn<int>("fromLo");
        QTest::addColumn<int>("fromHi");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("above the old range") << 0 << 100 << 150 << 300;
        QTest::newRow("below the old range") << 150 << 300 << 10 << 20;
        QTest::newRow("overlapping") << 10 << 20 << 15 << 40;
        // Both ends are equal, so 7 is the one position there is.
        QTest::newRow("single line") << 0 << 100 << 7 << 7;
        QTest::newRow("lo equals old max") << 0 << 100 << 100 << 120;
    }
    void rangeOrdering() {
        QFETCH(int, fromLo);
        QFETCH(int, fromHi);
        QFETCH(int, lo);
        QFETCH(int, hi);
        TFProgr dialog;
        dialog.SetRange(fromLo, fromHi);
        dialog.SetRange(lo, hi);
        QCOMPARE(dialog.Minimum(), lo);
        QCOMPARE(dialog.Maximum(), hi);
        // Both ends must be reachable, as a position equal to the maximum is part of the range.
        dialog.SetPosition(lo);
        QCOMPARE(dialog.Position(), lo);
        dialog.SetPosition(hi);
        QCOMPARE(dialog.Position(), hi);
    }
};

QTEST_MAIN(TestFProgr)
#include "test_fprogr.moc"
