#pragma once

#include <functional>
#include <string>

// Where a port name leads: the device path and what decided it.
enum class PortMappingSource { Environment, Settings, Default, AsGiven };

struct PortDevice {
    std::string device;
    PortMappingSource source = PortMappingSource::AsGiven;
};

// Turns a port name ("COM1".."COM4" or a device path) into the device to open.
using PortResolver = std::function<PortDevice(const std::string& portName)>;
