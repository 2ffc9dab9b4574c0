#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ports/PortDevice.h"

// What port a name opens, as a key: the device it maps to (COM1 to COM4 through `resolve`), with
// symbolic links resolved, so COM1 and its device, and a link and its target, are one port. A
// device that does not exist keeps its mapped path.
std::string PortIdentity(const std::string& portName, const PortResolver& resolve);

// The first two of `ports` that are one port, or nothing.
std::optional<std::pair<std::string, std::string>> FindPortNamedTwice(
    const std::vector<std::string>& ports, const PortResolver& resolve);
