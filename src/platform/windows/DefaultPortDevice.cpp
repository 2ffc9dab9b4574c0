#include "platform/DefaultPortDevice.h"

std::string DefaultDeviceOfPort(const std::string& portName, int) {
    return portName;
}
