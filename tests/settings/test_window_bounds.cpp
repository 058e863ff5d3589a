/*
 * Checks that stored window bounds are moved and shrunk until the window with its frame lies on
 * one screen. Each row gives stored and expected bounds for the same two screens; a last test
 * covers having no screen at all.
 */
#include <QTest>

#include "WindowBounds.h"

Q_DECLARE_METATYPE(TWindowBounds)

namespace {

// A primary screen under a 30 px top bar, and a smaller screen to its right.
const QRect kPrimary(0, 30, 1920, 1050);
// Its bottom edge is at 1024, while the primary screen ends at 30 + 1050 = 1080.
const QRect kSecond(1920, 0, 1280, 1024);
// The menu bar above the client area; no window frame.
const QSize kFrame(0, 20);

} // namespace

class TestWindowBounds : public QObject {
    Q_OBJECT
private slots:
    void fit_data() {
        QTest::addColumn<TWindowBounds>("stored");
        QTest::addColumn<TWindowBounds>("fitted");
        const auto row = [](const char* tag, TWindowBounds stored, TWindowBounds fitted) {
            QTest::newRow(tag) << stored << fitted;
        };
        row("fits", {100, 100, 600, 440}, {100, 100, 600, 440});
        row("fits on the second screen", {2000, 100, 800, 600}, {2000, 100, 800, 600});
        row("fills the primary screen exactly", {0, 30, 1920, 1030}, {0, 30, 1920, 1030});
        row("under the top bar", {0, 0, 600, 440}, {0, 30, 600, 440});
        // The height left for the client area is 1050 - 20 = 1030.
        row("larger than any screen", {0, 0, 100000, 100000}, {0, 30, 1920, 1030});
        // The lowest top that fits is 1080 - 20 - 440 = 620.
        row("sticks out at the bottom", {100, 900, 600, 440}, {100, 620, 600, 440});
        // Only 120 of the 800 pixels lie on the primary screen, so the second one is chosen.
        row("mostly on the second screen", {1800, 100, 800, 400}, {1920, 100, 800, 400});
        row("below the end of the shorter screen", {2000, 800, 600, 440}, {2000, 564, 600, 440});
        // Touching no screen, the window goes to the primary one: 1920 - 600 = 1320.
        row("right of every screen", {5000, 100, 600, 440}, {1320, 100, 600, 440});
        row("above and left of every screen", {-3000, -3000, 600, 440}, {0, 30, 600, 440});
        row("extreme values", {INT_MIN, INT_MAX, INT_MAX, -5}, {0, 1060, 1920, 0});
        // Left + Width would overflow an int here.
        row("all at the largest int", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 30, 1920, 1030});
        row("negative size", {100, 100, -600, -440}, {100, 100, 0, 0});
    }
    void fit() {
        QFETCH(TWindowBounds, stored);
        QFETCH(TWindowBounds, fitted);
        const TWindowBounds got = FitWindowBounds(stored, kFrame, {kPrimary, kSecond}, kPrimary);
        QCOMPARE(QRect(got.Left, got.Top, got.Width, got.Height),
                 QRect(fitted.Left, fitted.Top, fitted.Width, fitted.Height));
    }

    void noScreenKnown() {
        const TWindowBounds stored{-50, 7, 100000, 3};
        // Without a screen even a width of 100000 is returned unchanged.
        QCOMPARE(FitWindowBounds(stored, kFrame, {}, QRect()), stored);
    }
};

QTEST_APPLESS_MAIN(TestWindowBounds)
#include "test_window_bounds.moc"
