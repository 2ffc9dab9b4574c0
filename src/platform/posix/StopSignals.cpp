#include "platform/StopSignals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
struct sigaction previousActions[std::size(kStopSignals)]{};

// The open ports of the running transfers (one for each radio written at once), read by the
// signal handler, so slots rather than a container that could move while it reads.
std::array<std::atomic<SerialPort*>, 64> portsToClose{};
static_assert(std::atomic<SerialPort*>::is_always_lock_free, "read from a signal handler");

void OnStopSignal(int signal) {
    if (!stopRequested.exchange(true)) {
        return;
    }
    // Closing a port is an ioctl and a close, both safe here.
    for (std::atomic<SerialPort*>& slot : portsToClose) {
        if (SerialPort* port = slot.load(); port != nullptr) {
            port->Close();
        }
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered, and fatal, as the handler returns
}

}  // namespace

StopSignals::StopSignals() {
    stopRequested = false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals) {
        sigaddset(&action.sa_mask, signal);  // one handler at a time
    }
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &previousActions[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &previousActions[i], nullptr);
    }
}

bool StopSignals::Requested() {
    return stopRequested;
}

StopSignals::PortToClose::PortToClose(SerialPort& port) {
    for (std::size_t i = 0; i < portsToClose.size(); ++i) {
        SerialPort* empty = nullptr;
        if (portsToClose[i].compare_exchange_strong(empty, &port)) {
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

StopSignals::PortToClose::~PortToClose() {
    if (slot_ >= 0) {
        portsToClose[static_cast<std::size_t>(slot_)] = nullptr;
    }
}
