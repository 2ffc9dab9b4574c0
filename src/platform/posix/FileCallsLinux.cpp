/*
 * Implements the file calls with Linux's own means and falls back where the kernel or file system
 * lacks them.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/posix/FileCalls.h"

int ReserveFileSpace(int fd, off_t size) {
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return 0;
    }
    // Both errors mean "cannot", so callers need to test for EOPNOTSUPP alone.
    return errno == ENOSYS ? EOPNOTSUPP : errno;
}

mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The value is octal: "Umask:" followed by 0022 gives 022, and stoul skips the blank
            // between them.
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

int RenameWithoutReplacing(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
    // A file system without the no-replace rename: a hard link is created exclusively too.
    if (link(from, to) != 0) {
        return errno;
    }
    // The file already has its new name, so the result of this unlink does not count.
    unlink(from);
    return 0;
}
