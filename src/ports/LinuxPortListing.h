#pragma once

#include <string>
#include <vector>

#include "ports/DeviceAccess.h"
#include "ports/SerialPortEntry.h"

// Where the listing looks: the sysfs root, the device folder and the lock folders, so tests give
// folders of their own.
struct LinuxPortRoots {
    std::string sys = "/sys";
    std::string dev = "/dev";
    std::vector<std::string> lockFolders = SystemLockFolders();
};

// The serial ports sysfs lists under class/tty that have a device behind them and a node in the
// device folder, with their USB facts, stable names (dev/serial/by-id) and access for `user`, in
// natural order. Built-in UART placeholders (ttyS* of type 0) are left out.
std::vector<SerialPortEntry> ListLinuxSerialPorts(const LinuxPortRoots& roots,
                                                  const UserIdentity& user);
