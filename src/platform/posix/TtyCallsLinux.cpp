/*
 * Implements the tty calls with Linux ioctls.
 */
#include <sys/ioctl.h>

#include "platform/posix/TtyCalls.h"

bool SetExclusive(int fd) {
    return ioctl(fd, TIOCEXCL) == 0;
}

void ClearExclusive(int fd) {
    ioctl(fd, TIOCNXCL);
}

bool OutputStillQueued(int fd) {
    int queued = 0;
    // A failed query counts as nothing queued.
    return ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0;
}
