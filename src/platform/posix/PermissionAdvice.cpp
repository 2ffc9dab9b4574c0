#include "ports/PermissionAdvice.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cstdio>

namespace {

// The name a reentrant lookup (getpwuid_r, getgrgid_r) finds for `id`, or the number: several
// ports may be opened at once, one thread each.
template <typename Entry, typename Id>
std::string NameOrNumber(Id id, int (*find)(Id, Entry*, char*, std::size_t, Entry**),
                         char* Entry::*name) {
    Entry entry{};
    Entry* found = nullptr;
    char buffer[4096];
    return find(id, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
               ? found->*name
               : std::to_string(id);
}

}  // namespace

std::string PermissionAdvice(const std::string& device) {
    struct stat info {};
    if (stat(device.c_str(), &info) != 0) {
        return {};
    }
    char mode[16];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 07777));
    const std::string group = NameOrNumber<struct group>(info.st_gid, getgrgid_r, &group::gr_name);
    const std::string owner = NameOrNumber<passwd>(info.st_uid, getpwuid_r, &passwd::pw_name);
    const std::string facts = " (owner " + owner + ", group " + group + ", mode " + mode + ").";
    // Joining root's group would hand out far more than the port: never the advice.
    if (info.st_gid == 0) {
        return facts;
    }
    return facts + " Join the group " + group + " (sudo usermod -aG " + group +
           " $USER) and log in again.";
}
