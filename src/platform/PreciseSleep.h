#pragma once

#include <chrono>

// Sleeps until `deadline`, or a little less; waking up at most about a millisecond late (on
// Windows through a high-resolution waitable timer, since a plain Sleep lasts a whole tick there).
void SleepNear(std::chrono::steady_clock::time_point deadline);
