#pragma once

// The tty calls that Linux has and POSIX does not: TtyCallsLinux.cpp, else TtyCallsPortable.cpp.

// Keeps other opens of the tty out (Linux: TIOCEXCL) until ClearExclusive or the last close;
// where the system has no such flag, the advisory lock on the device is all there is.
bool SetExclusive(int fd);
void ClearExclusive(int fd);

// Whether bytes written to the tty still wait in the driver to be sent, or false when the system
// does not tell; then a write waits for the line to drain (tcdrain) instead.
bool OutputStillQueued(int fd);
