#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "radiolink/RadioFault.h"

// The command line of rk350-radiosim.
struct SimulatorOptions {
    std::string link;
    std::string imageFile;  // empty: a new image
    std::string saveFile;   // empty: nothing is saved
    std::optional<std::uint8_t> modelByte;
    RadioFault fault;
    bool lineTime = false;
    bool once = false;
};

struct SimulatorOptionsResult {
    std::optional<SimulatorOptions> options;
    std::string error;  // when options is empty: what was wrong (empty for --help)
};

SimulatorOptionsResult ParseSimulatorOptions(int argc, char** argv);

inline constexpr const char* kSimulatorUsage =
    "usage: rk350-radiosim --link PATH [--image FILE] [--save FILE] [--model BYTE]\n"
    "                      [--fault MODE] [--line-time] [--once]\n"
    "  --link PATH    make PATH a symbolic link to the radio's pseudo-terminal\n"
    "  --image FILE   start from this .m35 file (default: a new image)\n"
    "  --save FILE    store the image into FILE after every complete write\n"
    "  --model BYTE   identification byte 4 (default: the image's byte 0x081B)\n"
    "  --fault MODE   silent, greeting-noise, bad-confirm, short-reply-at=K,\n"
    "                 no-ack-at=K, disconnect-at=K (K a block position 0-609) or\n"
    "                 corrupt-at=ADDR (a write stores another byte at ADDR, 0x hex or\n"
    "                 decimal)\n"
    "  --line-time    pace the line at 9600 baud\n"
    "  --once         stop after one whole transfer (otherwise it serves transfer after\n"
    "                 transfer; after 2 s without a byte it waits for a greeting again)\n";
