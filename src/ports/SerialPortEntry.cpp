/*
 * Words a port's access state for display and sorts port lists by device name.
 */
#include "ports/SerialPortEntry.h"

#include <algorithm>

#include "ports/NaturalOrder.h"

std::string AccessText(const SerialPortEntry& port) {
    switch (port.access) {
        case PortAccess::Ok:
            return "ok";
        case PortAccess::Busy:
            return "busy";
        case PortAccess::NoPermission:
            break;
    }
    return "no permission" + port.accessAdvice;
}

void SortNaturally(std::vector<SerialPortEntry>& ports) {
    // The stable sort keeps entries with the same device name in their given order.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const auto& a, const auto& b) { return NaturalLess(a.device, b.device); });
}
