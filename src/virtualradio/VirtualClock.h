#pragma once

#include <chrono>

// Time for tests and the in-process port: it moves only when told, so a whole transfer with its
// pauses and time-outs runs in milliseconds of real time.
class VirtualClock {
public:
    using Duration = std::chrono::microseconds;

    Duration Now() const { return now_; }
    void Advance(Duration by) { now_ += by; }
    // Moves to `at` when that is later than now.
    void AdvanceTo(Duration at) {
        if (at > now_) {
            now_ = at;
        }
    }

private:
    Duration now_{0};
};
