#include <termios.h>

#include "platform/posix/TtyCalls.h"

bool SetExclusive(int) {
    return true;
}

void ClearExclusive(int) {}

bool OutputStillQueued(int fd) {
    // No queue count to poll: wait for the line to drain; the write's deadline cannot cut this
    // wait short.
    tcdrain(fd);
    return false;
}
