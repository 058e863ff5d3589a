#include "ProgressPacer.h"

#include <algorithm>
#include <chrono>

int64_t TProgressPacer::SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TProgressPacer::TProgressPacer(int64_t intervalMicroseconds, TClock clock)
    : FInterval(intervalMicroseconds), FClock(std::move(clock)) {}

bool TProgressPacer::Due() {
    if (FFirst) {
        FFirst = false;
        FLastDue = FLastRead = FClock();
        FCallsLeft = FCallsPerRead;
        return true;
    }
    if (--FCallsLeft > 0)
        return false;
    const int64_t now = FClock();
    // Aim the next reading at about kReadEvery from now: twice as many calls
    // at most when they are quick, as few as the last ones' pace says when
    // they are slow.
    const int64_t took = std::max<int64_t>(now - FLastRead, 1);
    FCallsPerRead = std::clamp<int64_t>(FCallsPerRead * kReadEvery / took, 1,
                                        std::min(FCallsPerRead * 2, kMostCalls));
    FCallsLeft = FCallsPerRead;
    FLastRead = now;
    if (now - FLastDue < FInterval)
        return false;
    FLastDue = now;
    return true;
}

bool TProgressPacer::DueNow() {
    if (FFirst)
        return Due();
    const int64_t now = FClock();
    if (now - FLastDue < FInterval)
        return false;
    FLastDue = now;
    return true;
}
