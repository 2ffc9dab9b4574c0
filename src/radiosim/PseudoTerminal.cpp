/*
 * Opens a pseudo-terminal pair, sets both ends raw and publishes the PC's end through a symbolic
 * link. Create stores each descriptor as soon as it has it, so after a failure part-way the
 * destructor still closes what was opened. The exclusive flag is read and cleared through the
 * slave descriptor held here.
 */
#include "radiosim/PseudoTerminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/QuotedText.h"

namespace {

// Call it straight after the failing call, before anything else can change errno.
Failure SystemReason(const std::string& what) {
    return Failure{EscapeFileName(what) + ": " + std::strerror(errno)};
}

void MakeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        cfsetispeed(&settings, B9600);
        cfsetospeed(&settings, B9600);
        tcsetattr(fd, TCSANOW, &settings);
    }
}

}  // namespace

Status PseudoTerminal::Create(const std::string& link) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        return SystemReason("posix_openpt");
    }
    // Raw before anything else, or early bytes are echoed and CR turns into LF.
    MakeRaw(master_);
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        return SystemReason("unlockpt");
    }
    char name[PATH_MAX];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        return SystemReason("ptsname");
    }
    device_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        return SystemReason(device_);
    }
    MakeRaw(slave_);
    struct stat existing {};
    // lstat looks at the link itself, so a leftover link whose target is gone is still found and
    // replaced.
    if (lstat(link.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            return Failure{EscapeFileName(link) + ": exists and is not a symbolic link"};
        }
        unlink(link.c_str());
    }
    if (symlink(name, link.c_str()) != 0) {
        return SystemReason(link);
    }
    // Recorded once the link exists, so the destructor leaves alone a path this object did not
    // link.
    link_ = link;
    return {};
}

bool PseudoTerminal::IsExclusive() const {
    int exclusive = 0;
    return ioctl(slave_, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

void PseudoTerminal::ClearExclusive() const {
    ioctl(slave_, TIOCNXCL);
}

PseudoTerminal::~PseudoTerminal() {
    if (!link_.empty()) {
        char target[PATH_MAX];
        // readlink adds no terminator, hence the explicit length. A link that by now leads to
        // another device is kept.
        const ssize_t length = readlink(link_.c_str(), target, sizeof target - 1);
        if (length >= 0 && std::string(target, static_cast<std::size_t>(length)) == device_) {
            unlink(link_.c_str());
        }
    }
    if (slave_ >= 0) {
        close(slave_);
    }
    if (master_ >= 0) {
        close(master_);
    }
}
