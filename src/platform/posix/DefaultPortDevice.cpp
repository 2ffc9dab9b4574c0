/*
 * Builds the device path from the index alone: 0 gives /dev/ttyUSB0.
 */
#include "platform/DefaultPortDevice.h"

std::string DefaultDeviceOfPort(const std::string&, int index) {
    return "/dev/ttyUSB" + std::to_string(index);
}
