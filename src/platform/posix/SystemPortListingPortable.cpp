#include "ports/SystemPortListing.h"

std::vector<SerialPortEntry> ListSystemSerialPorts() {
    return {};  // no sysfs to list from: ports are given by their device paths
}
