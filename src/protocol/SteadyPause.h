#pragma once

#include <chrono>

// Pauses that are minimums and end on their deadline, measured against the steady clock (see
// WaitForDeadline). Neither allocates; each makes only the sleep's and the yields' system calls.

// Returns once the steady clock has reached `deadline`.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

// Returns after `milliseconds`, on the steady clock's deadline.
void SteadyPause(int milliseconds);
