/*
 * Waits on the steady clock by giving WaitForDeadline a clock that sleeps through SleepNear and
 * yields through the standard thread library.
 */
#include "protocol/SteadyPause.h"

#include <thread>

#include "platform/PreciseSleep.h"

#include "protocol/DeadlineWait.h"

namespace {

struct SteadyClock {
    using TimePoint = std::chrono::steady_clock::time_point;
    TimePoint Now() const { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint at) const { SleepNear(at); }
    void Yield() const { std::this_thread::yield(); }
};

}  // namespace

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    SteadyClock clock;
    WaitForDeadline(clock, deadline);
}

void SteadyPause(int milliseconds) {
    // The deadline is fixed once, before the wait, so waking early does not start the pause over.
    SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}
