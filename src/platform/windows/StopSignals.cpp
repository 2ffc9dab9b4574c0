#include "platform/StopSignals.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> stopRequested{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            // The first asks for a cancel; the second falls through to the system's handler,
            // which ends the process, and the system closes its ports.
            return stopRequested.exchange(true) ? FALSE : TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopSignals::StopSignals() {
    stopRequested = false;
    SetConsoleCtrlHandler(nullptr, FALSE);  // a process may start with Ctrl+C ignored
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool StopSignals::Requested() {
    return stopRequested;
}

StopSignals::PortToClose::PortToClose(SerialPort&) {}

StopSignals::PortToClose::~PortToClose() = default;
