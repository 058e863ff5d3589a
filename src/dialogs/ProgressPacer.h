#pragma once

#include <cstdint>
#include <functional>

// Says when a long piece of work should show its progress and let the
// window's events run: at most once per interval. Reading the clock costs
// more than a step of the work, so it is read only every so many calls; that
// number follows the pace of the calls, so that the clock is read about every
// 100 microseconds, and at least every 4096 calls.
class TProgressPacer {
public:
    // Monotonic time in microseconds.
    using TClock = std::function<int64_t()>;
    static int64_t SteadyMicroseconds();

    explicit TProgressPacer(int64_t intervalMicroseconds = 30000,
                            TClock clock = &TProgressPacer::SteadyMicroseconds);

    // True on the first call, then once the interval has passed since the
    // last true.
    bool Due();
    // The same, reading the clock at once: for calls few and far apart, such
    // as between the phases of a piece of work, whose pace says nothing about
    // the calls before them.
    bool DueNow();

private:
    static constexpr int64_t kReadEvery = 100; // microseconds between clock readings
    static constexpr int64_t kMostCalls = 4096;

    int64_t FInterval;
    TClock FClock;
    bool FFirst = true;
    int64_t FLastDue = 0;
    int64_t FLastRead = 0;
    int64_t FCallsPerRead = 1;
    int64_t FCallsLeft = 0;
};
