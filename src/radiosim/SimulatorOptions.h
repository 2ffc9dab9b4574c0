#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/OptionParser.h"
#include "core/Result.h"
#include "virtualradio/RadioFault.h"

// The command line of rk350-radiosim.
struct SimulatorOptions {
    bool help = false;     // --help: nothing else was read
    bool version = false;  // --version: nothing else was read
    std::string link;
    std::string imageFile;  // empty: a new image
    std::string saveFile;   // empty: nothing is saved
    std::optional<std::uint8_t> modelByte;
    RadioFault fault;
    std::string faultFile;  // empty: the fault is `fault` throughout
    bool lineTime = false;
    bool once = false;
};

// The options rk350-radiosim takes; --help lists them, and so do its manual page and completion.
extern const std::span<const OptionSpec> kSimulatorOptions;

// `args` are the words after the program's name. Fails with the one-line usage problem.
Result<SimulatorOptions> ParseSimulatorOptions(std::span<const std::string> args);

// The whole --help text: the synopsis and a line for each option.
std::string SimulatorUsage();
