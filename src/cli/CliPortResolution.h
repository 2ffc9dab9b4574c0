#pragma once

#include <string>

#include "ports/PortDevice.h"

// Where a port name given to rk350-cli leads: on Linux through the COM1..COM4 mapping (the
// environment, then the settings the window saves); on Windows COM names are the ports
// themselves and need no mapping (nor Qt).
PortDevice ResolveCliPort(const std::string& portName);
