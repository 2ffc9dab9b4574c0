/*
 * Implements the file calls with POSIX alone: space is never reserved, and the umask is read by
 * setting it and putting it back.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/FileCalls.h"

int ReserveFileSpace(int, off_t) {
    return EOPNOTSUPP;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

int RenameWithoutReplacing(const char* from, const char* to) {
    // A hard link is created exclusively.
    if (link(from, to) != 0) {
        return errno;
    }
    unlink(from);
    return 0;
}
