/*
 * Sleeps until the deadline; one already past returns without delay.
 */
#include "platform/PreciseSleep.h"

#include <thread>

void SleepNear(std::chrono::steady_clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
}
