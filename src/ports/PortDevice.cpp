/*
 * Turns a saved mapping into the device to open and words the origin of a mapping for messages.
 * ResolveSavedDevice keeps the stable name beside the device, which lets DescribePortMapping tell
 * a missing adapter from an ordinary saved path.
 */
#include "ports/PortDevice.h"

#include "ports/StableName.h"

PortDevice ResolveSavedDevice(const std::string& saved, const std::string& stableFolder) {
    if (!IsStableName(saved, stableFolder)) {
        return {saved, PortMappingSource::Settings};
    }
    const std::string device = DeviceOfStableName(saved);
    // When the link does not resolve, device and stableName hold the same text, which is what
    // AdapterMissing tests.
    return {device.empty() ? saved : device, PortMappingSource::Settings, saved};
}

std::string DescribePortMapping(const std::string& portName, const PortDevice& port) {
    switch (port.source) {
        case PortMappingSource::Environment:
            return portName + " set by RK350_" + portName;
        case PortMappingSource::Settings:
            if (port.AdapterMissing()) {
                return "the adapter saved for " + portName + " (" + port.stableName +
                       ") is not plugged in";
            }
            return portName + " as saved in Port Devices";
        case PortMappingSource::Default:
            return portName + " by default; set RK350_" + portName +
                   " or choose another device in Port Devices";
        case PortMappingSource::AsGiven:
            break;
    }
    return {};
}
