/*
 * Leaves the port name to ResolvePortDevice and returns its result.
 */
#include "cli/CliPortResolution.h"

#include "portmapping/PortMapping.h"

PortDevice ResolveCliPort(const std::string& portName) {
    return ResolvePortDevice(portName);
}
