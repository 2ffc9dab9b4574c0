#pragma once

#include <functional>
#include <string>

// Where a port name leads: the device path and what decided it.
enum class PortMappingSource { Environment, Settings, Default, AsGiven };

struct PortDevice {
    std::string device;
    PortMappingSource source = PortMappingSource::AsGiven;
    // Set when the device was found by a saved stable name: the name, which stays when the
    // adapter moves to another socket. `device` is where it leads now, or the name itself when
    // the adapter is not plugged in.
    std::string stableName{};

    bool AdapterMissing() const { return !stableName.empty() && device == stableName; }
};

// The device a mapping saved in the settings leads to: a stable name (a link in
// `stableFolder`) is resolved now, so the port follows its adapter from socket to socket; any
// other saved path is used as it is.
PortDevice ResolveSavedDevice(const std::string& saved, const std::string& stableFolder);

// What decided where `portName` leads, for a message: "COM1 set by RK350_COM1", "COM1 as saved in
// Port Devices", "COM1 by default; set RK350_COM1 or choose another device in Port Devices", "the
// adapter saved for COM1 (NAME) is not plugged in"; empty for a device path used as it is.
std::string DescribePortMapping(const std::string& portName, const PortDevice& port);

// Turns a port name ("COM1".."COM4" or a device path) into the device to open.
using PortResolver = std::function<PortDevice(const std::string& portName)>;
