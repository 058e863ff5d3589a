#include "ProgressPacer.h"

#include <QTest>

// The pacer on a clock the test moves by hand.
class TestProgressPacer : public QObject {
    Q_OBJECT

    int64_t FNow = 0;
    int FReadings = 0;

    TProgressPacer Pacer() {
        FNow = 1000000;
        FReadings = 0;
        return TProgressPacer(30000, [this] {
            ++FReadings;
            return FNow;
        });
    }

private slots:
    // Calls a microsecond apart: the first is due, then one about every 30 ms,
    // and the clock is read about every 100 microseconds, not at every call.
    void quickCalls() {
        TProgressPacer pacer = Pacer();
        int due = 0;
        const int calls = 300000; // 300 ms
        for (int i = 0; i < calls; ++i) {
            due += pacer.Due() ? 1 : 0;
            FNow += 1;
        }
        QVERIFY(due >= 9 && due <= 11);
        QVERIFY(FReadings < calls / 50);
    }

    // Calls that suddenly take a thousand times longer: the pause before the
    // next due call is bounded by the calls between two readings, and soon
    // the clock is read at every call.
    void slowCallsAfterQuickOnes() {
        TProgressPacer pacer = Pacer();
        for (int i = 0; i < 100000; ++i, FNow += 1)
            pacer.Due();
        int64_t lastDue = FNow;
        int64_t longestGap = 0;
        for (int i = 0; i < 500; ++i) {
            FNow += 1000;
            if (pacer.Due()) {
                longestGap = std::max(longestGap, FNow - lastDue);
                lastDue = FNow;
            }
        }
        QVERIFY2(longestGap >= 30000 && longestGap <= 200000,
                 qPrintable(QString::number(longestGap)));
        const int before = FReadings;
        FNow += 1000;
        pacer.Due();
        QCOMPARE(FReadings, before + 1);
    }

    // However quick the calls, the clock is read every 4096 calls at least.
    void readingsAreNeverRarerThanTheLimit() {
        TProgressPacer pacer = Pacer();
        for (int i = 0; i < 100000; ++i)
            pacer.Due(); // the clock stands still: every call looks free
        QVERIFY(FReadings >= 100000 / 4096);
    }

    // After a pause of work between phases a single call is due at once,
    // however many quick calls came before it.
    void dueNowAfterAPause() {
        TProgressPacer pacer = Pacer();
        for (int i = 0; i < 100000; ++i, FNow += 1)
            pacer.Due();
        FNow += 40000;
        QVERIFY(pacer.DueNow());
        QVERIFY(!pacer.DueNow());
        FNow += 40000;
        QVERIFY(pacer.DueNow());
    }

    void firstCallIsDue() {
        TProgressPacer pacer = Pacer();
        QVERIFY(pacer.Due());
        QVERIFY(!pacer.Due());
    }
};

QTEST_APPLESS_MAIN(TestProgressPacer)
#include "test_progress_pacer.moc"
