#pragma once

#include <string>
#include <vector>

// Whether this user may open a port now, decided without opening it (an open toggles DTR, which
// resets many USB devices).
enum class PortAccess {
    Ok,
    Busy,          // another program holds it (a live lock file, or the device refused as busy)
    NoPermission,  // the device's owner, group and mode let this user not read and write it
};

// One serial port of the system as the port list shows it.
struct SerialPortEntry {
    std::string device;        // "/dev/ttyUSB0", "COM3"
    std::string stableName;    // a name that follows the adapter from socket to socket, or empty
    std::string description;   // the USB product string or the system's friendly name
    std::string manufacturer;  // the USB manufacturer string
    std::string vidPid;        // "0403:6001" for a USB adapter, else empty
    std::string serialNumber;  // the adapter's serial number
    bool usb = false;          // a USB adapter rather than a built-in port
    PortAccess access = PortAccess::Ok;
    std::string accessAdvice;  // NoPermission: who owns the device and how to get access

    bool operator==(const SerialPortEntry&) const = default;
};

// "ok", "busy", or "no permission" followed by the advice.
std::string AccessText(const SerialPortEntry& port);

// Sorts by device in natural order: ttyUSB2 before ttyUSB10, COM2 before COM10.
void SortNaturally(std::vector<SerialPortEntry>& ports);
