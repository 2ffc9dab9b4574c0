#pragma once

#include <chrono>

// Pauses that are minimums: sleep_for may wake early or late, so these sleep against a
// steady-clock deadline until it has passed.

// Returns once the steady clock has reached `deadline`.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

// Returns after at least `milliseconds`.
void SteadyPause(int milliseconds);
