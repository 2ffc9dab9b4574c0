#include "platform/PreciseSleep.h"

#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// A waitable timer wakes up to about a millisecond late (measured under Wine: 0.7 ms), so it is
// set that much early and the rest of a wait only yields the processor; the caller's deadline
// loop (WaitForDeadline) ends the pause on time.
constexpr auto kTimerLateness = std::chrono::milliseconds(1);

// One timer per thread: several ports are written at once, one thread each. A high-resolution
// timer where the system has one (Windows 10 1803 on), else a plain one, which wakes on the
// system's tick.
class ThreadTimer {
public:
    ThreadTimer()
        : handle_(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                         TIMER_ALL_ACCESS)) {
        if (handle_ == nullptr) {
            handle_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        }
    }
    ~ThreadTimer() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    bool Wait(std::chrono::nanoseconds duration) const {
        if (handle_ == nullptr) {
            return false;
        }
        LARGE_INTEGER due{};
        due.QuadPart = -static_cast<LONGLONG>(duration.count() / 100);  // relative, 100 ns units
        return SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE) != FALSE &&
               WaitForSingleObject(handle_, INFINITE) == WAIT_OBJECT_0;
    }

private:
    HANDLE handle_;
};

}  // namespace

void SleepNear(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    thread_local const ThreadTimer timer;
    if (left <= kTimerLateness ||
        !timer.Wait(std::chrono::duration_cast<std::chrono::nanoseconds>(left - kTimerLateness))) {
        SwitchToThread();
    }
}
