/*
 * Decides whether a user may use a serial device, without opening it. DecideDeviceAccess takes
 * owner, group and mode from stat, applies them to the given identity, and only then looks for a
 * lock file whose process still runs, so a device both forbidden and locked is reported as
 * NoPermission. Identity and lock folders are parameters, so the answer need not be about the
 * running process.
 */
#include "ports/DeviceAccess.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "ports/PermissionAdvice.h"

namespace {

// The process id a lock file names: its leading decimal number (uucp style, padded with blanks),
// or 0 when it holds none.
long LockOwner(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // At most 64 bytes are read and the text is cut to what arrived, so a file that cannot be
    // opened leaves it empty and gives 0.
    std::string text(64, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    long pid = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        pid = pid * 10 + (text[at] - '0');
        // A number above 2^30 (1073741824) counts as no process id.
        if (pid > 1L << 30) {
            return 0;
        }
    }
    return pid;
}

bool ProcessRuns(long pid) {
    // Signal 0 is not delivered but only tests for the process; EPERM means that it exists under
    // another user. The test for a positive pid comes first because kill takes 0 as the caller's
    // own process group.
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

UserIdentity UserIdentity::Current() {
    UserIdentity user{static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid()), {}};
    // The first call only counts the groups and the second fetches them. If the second fails with
    // -1, the loop does not run and the list stays empty.
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = getgroups(count, groups.data());
        for (int i = 0; i < got; ++i) {
            user.groups.push_back(static_cast<unsigned>(groups[static_cast<std::size_t>(i)]));
        }
    }
    return user;
}

// One class decides, the first that matches, as in the kernel: with mode 0060 the owner is refused
// even as a member of the group. For a group member, mode 0660 shifted by 3 leaves 6, read and
// write, which passes; 0640 leaves 4 and fails.
bool MayReadAndWrite(const DeviceOwnership& device, const UserIdentity& user) {
    if (user.uid == 0) {
        return true;
    }
    unsigned shift = 0;  // the others' bits
    if (device.owner == user.uid) {
        shift = 6;
    } else if (device.group == user.gid || std::find(user.groups.begin(), user.groups.end(),
                                                     device.group) != user.groups.end()) {
        shift = 3;
    }
    const unsigned bits = (device.mode >> shift) & 07;
    return (bits & 06) == 06;
}

bool HasLiveLockFile(const std::vector<std::string>& lockFolders, const std::string& deviceName) {
    return std::any_of(lockFolders.begin(), lockFolders.end(), [&](const std::string& folder) {
        const std::filesystem::path file = std::filesystem::path(folder) / ("LCK.." + deviceName);
        std::error_code error;
        // With an error code, a missing or unreadable lock folder counts as no lock instead of
        // throwing.
        return std::filesystem::is_regular_file(file, error) && ProcessRuns(LockOwner(file));
    });
}

std::vector<std::string> SystemLockFolders() {
    return {"/run/lock", "/var/lock"};
}

AccessDecision DecideDeviceAccess(const std::string& devicePath, const UserIdentity& user,
                                  const std::vector<std::string>& lockFolders) {
    struct stat info {};
    if (stat(devicePath.c_str(), &info) != 0) {
        // A device that cannot be examined, even one that is missing, gets the same answer but
        // without advice.
        return {PortAccess::NoPermission, {}};
    }
    const DeviceOwnership ownership{static_cast<unsigned>(info.st_uid),
                                    static_cast<unsigned>(info.st_gid),
                                    static_cast<unsigned>(info.st_mode & 0777)};
    if (!MayReadAndWrite(ownership, user)) {
        return {PortAccess::NoPermission, PermissionAdvice(devicePath)};
    }
    const std::string name = std::filesystem::path(devicePath).filename().string();
    if (HasLiveLockFile(lockFolders, name)) {
        return {PortAccess::Busy, {}};
    }
    return {};
}
