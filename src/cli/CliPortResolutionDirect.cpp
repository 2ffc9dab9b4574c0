/*
 * Returns the port name unchanged, marked AsGiven, without a lookup.
 */
#include "cli/CliPortResolution.h"

PortDevice ResolveCliPort(const std::string& portName) {
    return {portName, PortMappingSource::AsGiven};
}
