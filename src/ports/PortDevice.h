#pragma once

#include <functional>
#include <string>

// Where a port name leads: the device path and what decided it.
enum class PortMappingSource { Environment, Settings, Default, AsGiven };

struct PortDevice {
    std::string device;
    PortMappingSource source = PortMappingSource::AsGiven;
};

// What decided where `portName` leads, for a message: "COM1 set by RK350_COM1", "COM1 as saved in
// Port Devices", "COM1 by default; set RK350_COM1 or choose another device in Port Devices"; empty
// for a device path used as it is.
std::string DescribePortMapping(const std::string& portName, const PortDevice& port);

// Turns a port name ("COM1".."COM4" or a device path) into the device to open.
using PortResolver = std::function<PortDevice(const std::string& portName)>;
