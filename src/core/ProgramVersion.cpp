/*
 * Returns the RK350_VERSION macro, alone or in a line.
 */
#include "core/ProgramVersion.h"

const char* ProgramVersion() {
    return RK350_VERSION;
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + ProgramVersion() + "\n";
}
