#pragma once

#include <string>

// The device "COM1".."COM4" lead to when nothing else is set; `index` counts from 0 for COM1.
// On Linux /dev/ttyUSB0../dev/ttyUSB3, on Windows the COM port of that name.
std::string DefaultDeviceOfPort(const std::string& portName, int index);
