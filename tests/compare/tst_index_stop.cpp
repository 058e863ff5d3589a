#include "CompareTestSupport.h"
#include "MatchIndex.h"

// Building the line index of two large texts takes a while before the first
// outer step, so it asks for a stop too.
class TestIndexStop : public QObject {
    Q_OBJECT

    // Stops at the given call of Preparing.
    class TPreparingProgress : public TCountingProgress {
    public:
        explicit TPreparingProgress(int stopAt) : FStopAt(stopAt) {}
        void Preparing() override { ++Calls; }
        bool Stopped() const override {
            return (FStopAt > 0 && Calls >= FStopAt) || TCountingProgress::Stopped();
        }
        int Calls = 0;

    private:
        int FStopAt;
    };

    static TLineList Numbered(int count, int salt) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::to_string(i * 7 + salt) + "\n";
        return SplitLines(text);
    }

private slots:
    void stopWhileIndexing_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("at once") << 1;
        QTest::newRow("in the left lines") << 5;
    }
    void stopWhileIndexing() {
        QFETCH(int, stopAt);
        const TLineList left = Numbered(10000, 0), right = Numbered(10000, 3);
        TPreparingProgress progress(stopAt);
        std::vector<TNotDiffFrag> frags;
        QVERIFY(!MatchRuns(left, right, frags, &progress));
        QCOMPARE(progress.Calls, stopAt);
        QVERIFY(progress.Steps.empty());
        QVERIFY(frags.empty());
    }

    // Asking changes nothing of the result.
    void askingKeepsTheResult() {
        const TLineList left = Numbered(20000, 0), right = Numbered(20000, 7);
        TPreparingProgress progress(-1);
        std::vector<TNotDiffFrag> asked, plain;
        QVERIFY(MatchRuns(left, right, asked, &progress));
        QVERIFY(MatchRuns(left, right, plain, nullptr));
        QVERIFY(progress.Calls >= 4); // a few per side
        QCOMPARE(asked.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i)
            QVERIFY(asked[i].LeftStart == plain[i].LeftStart &&
                    asked[i].RightStart == plain[i].RightStart && asked[i].Count == plain[i].Count);
    }
};

QTEST_APPLESS_MAIN(TestIndexStop)
#include "tst_index_stop.moc"
