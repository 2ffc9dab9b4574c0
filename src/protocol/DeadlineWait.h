#pragma once

#include <chrono>

// A sleep ends up to about 0.1 ms after the time it was given (the kernel's timer slack and the
// wake-up), so a pause that sleeps right up to its deadline overruns it by that much. Waiting
// sleeps until kSpinMargin before the deadline and yields the processor for the rest: the wait
// ends on its deadline, and a spinning thread still lets a parallel transfer run on a busy core.
inline constexpr std::chrono::microseconds kSpinMargin{200};

// Returns once `clock.Now()` has reached `deadline`. `Clock` provides TimePoint, Now(),
// SleepUntil(TimePoint) (may wake early or late) and Yield().
template <typename Clock>
void WaitForDeadline(Clock& clock, typename Clock::TimePoint deadline) {
    const typename Clock::TimePoint wake = deadline - kSpinMargin;
    while (clock.Now() < wake) {
        clock.SleepUntil(wake);
    }
    while (clock.Now() < deadline) {
        clock.Yield();
    }
}
