#include "ports/SystemPortListing.h"

#include "platform/windows/SerialPortList.h"

std::vector<SerialPortEntry> ListSystemSerialPorts() {
    std::vector<SerialPortEntry> entries;
    for (const std::string& port : ListWindowsSerialPorts()) {
        SerialPortEntry entry;
        entry.device = port;
        entries.push_back(std::move(entry));
    }
    SortNaturally(entries);
    return entries;
}
