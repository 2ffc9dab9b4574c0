#include "protocol/RadioRest.h"

#include <atomic>

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds on the steady clock; zero when no probe left a radio waiting.
std::atomic<Clock::rep> restEnds{0};

}  // namespace

void NoteRadiosLeftWaiting() {
    restEnds = (Clock::now() + kRadioRest).time_since_epoch().count();
}

int RadioRestLeft() {
    const Clock::time_point end{Clock::duration(restEnds.load())};
    const auto left = end - Clock::now();
    if (restEnds.load() == 0 || left <= Clock::duration::zero()) {
        return 0;
    }
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}
