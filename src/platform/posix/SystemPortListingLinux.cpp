/*
 * Lists ports under the default roots, for the current user.
 */
#include "ports/SystemPortListing.h"

#include "ports/LinuxPortListing.h"

std::vector<SerialPortEntry> ListSystemSerialPorts() {
    return ListLinuxSerialPorts(LinuxPortRoots{}, UserIdentity::Current());
}
