#pragma once

#include <string>
#include <vector>

// The serial ports Windows lists (HARDWARE\DEVICEMAP\SERIALCOMM), "COM1" before "COM10".
std::vector<std::string> ListWindowsSerialPorts();

// The name CreateFileA opens for `port`: "COMn" (any n, any case) as "\\.\COMn", which Windows
// needs from COM10 on; any other name as it is.
std::string WindowsDevicePath(const std::string& port);
