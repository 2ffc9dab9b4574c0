#pragma once

#include <string>
#include <vector>

#include "ports/SerialPortEntry.h"

// Who asks: the user's id, primary group and supplementary groups.
struct UserIdentity {
    unsigned uid = 0;
    unsigned gid = 0;
    std::vector<unsigned> groups;

    // The running process's identity (the groups it has now, not those added since login).
    static UserIdentity Current();
};

// A device's owner, group and permission bits.
struct DeviceOwnership {
    unsigned owner = 0;
    unsigned group = 0;
    unsigned mode = 0;  // the permission bits, e.g. 0660
};

// Whether the mode bits let `user` both read and write: the owner's bits for its owner, the
// group's for a member of its group, the others' for everyone else; root always.
bool MayReadAndWrite(const DeviceOwnership& device, const UserIdentity& user);

// Whether one of `lockFolders` holds a lock file "LCK..NAME" for `deviceName` ("ttyUSB0") whose
// process still runs.
bool HasLiveLockFile(const std::vector<std::string>& lockFolders, const std::string& deviceName);

// The lock folders of this system.
std::vector<std::string> SystemLockFolders();

// Whether `user` may open `devicePath` now, decided from its owner, group and mode and the lock
// files, without opening it; the advice is set for NoPermission.
struct AccessDecision {
    PortAccess access = PortAccess::Ok;
    std::string advice;
};
AccessDecision DecideDeviceAccess(const std::string& devicePath, const UserIdentity& user,
                                  const std::vector<std::string>& lockFolders);
