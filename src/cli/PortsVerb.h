#pragma once

#include <cstdio>
#include <vector>

#include "cli/CliVerb.h"
#include "ports/SerialPortEntry.h"

extern const CliVerb kPortsVerb;

// One tab-separated line per port on `out`: device, stable name, description, manufacturer,
// VID:PID, serial number, access. With no ports, one line on `err` says so. Returns the exit
// status: 0, also with none; 1 when `out` could not be written.
int PrintPortList(const std::vector<SerialPortEntry>& ports, std::FILE* out, std::FILE* err);
