#pragma once

#include <array>
#include <string>

#include "ports/PortDevice.h"

// The port names the program offers, in menu order.
inline constexpr std::array<const char*, 4> kPortNames = {"COM1", "COM2", "COM3", "COM4"};

// Where "COM1".."COM4" lead on this system: the environment variable RK350_COM1..RK350_COM4 when
// set, else the mapping saved in the settings store (a saved stable name resolved now, so the
// port follows its adapter to another socket), else /dev/ttyUSB0../dev/ttyUSB3 (on Windows the
// COM port of the same name). Any other name (a device path) is used as it is.
PortDevice ResolvePortDevice(const std::string& portName);

// The device "COM1".."COM4" open when nothing else is set: /dev/ttyUSB0../dev/ttyUSB3, on
// Windows the port of the same name.
std::string DefaultPortDevice(const std::string& portName);

// The device saved for "COM1".."COM4", or an empty string when none is saved.
std::string SavedPortDevice(const std::string& portName);
// Saves `device` for "COM1".."COM4"; an empty device removes the saved mapping.
void StorePortDevice(const std::string& portName, const std::string& device);
