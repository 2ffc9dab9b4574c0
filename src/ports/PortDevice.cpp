#include "ports/PortDevice.h"

std::string DescribePortMapping(const std::string& portName, const PortDevice& port) {
    switch (port.source) {
        case PortMappingSource::Environment:
            return portName + " set by RK350_" + portName;
        case PortMappingSource::Settings:
            return portName + " as saved in Port Devices";
        case PortMappingSource::Default:
            return portName + " by default; set RK350_" + portName +
                   " or choose another device in Port Devices";
        case PortMappingSource::AsGiven:
            break;
    }
    return {};
}
