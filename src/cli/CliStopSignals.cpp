/*
 * Replaces the handlers of three signals for the object's lifetime; the handler merely sets an
 * atomic flag, which Requested reads.
 */
#include "cli/CliStopSignals.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
struct sigaction previousActions[std::size(kStopSignals)]{};

void OnStopSignal(int) {
    stopRequested = true;
}

}  // namespace

CliStopSignals::CliStopSignals() {
    // Cleared before the handlers go in, so a signal arriving during the loop is not wiped out.
    stopRequested = false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    // SA_RESETHAND restores the default action on delivery, so the same signal coming again ends
    // the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &previousActions[i]);
    }
}

CliStopSignals::~CliStopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &previousActions[i], nullptr);
    }
}

bool CliStopSignals::Requested() {
    return stopRequested;
}
