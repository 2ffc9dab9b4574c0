/*
 * Blocks the calling thread, checking the clock again after each wake-up; a zero or negative pause
 * returns at once.
 */
#include "radiolink/SteadyPause.h"

#include <thread>

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

void SteadyPause(int milliseconds) {
    SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}
