#include "ports/DeviceAccess.h"

// Windows has no owner, group and mode bits on a COM port, nor lock files: whether a port may be
// opened shows only when it is opened (access denied when another program holds it).

UserIdentity UserIdentity::Current() {
    return {};
}

bool MayReadAndWrite(const DeviceOwnership&, const UserIdentity&) {
    return true;
}

bool HasLiveLockFile(const std::vector<std::string>&, const std::string&) {
    return false;
}

std::vector<std::string> SystemLockFolders() {
    return {};
}

AccessDecision DecideDeviceAccess(const std::string&, const UserIdentity&,
                                  const std::vector<std::string>&) {
    return {};
}
