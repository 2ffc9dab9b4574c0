#pragma once

#include <vector>

#include "ports/SerialPortEntry.h"

// Every serial port of this system, with its access for the running user, in natural order.
std::vector<SerialPortEntry> ListSystemSerialPorts();
