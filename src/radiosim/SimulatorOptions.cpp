#include "radiosim/SimulatorOptions.h"

#include <charconv>
#include <string_view>

namespace {

// A byte in decimal or with 0x in hex.
std::optional<std::uint8_t> ParseByte(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFF) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

SimulatorOptionsResult ParseSimulatorOptions(int argc, char** argv) {
    SimulatorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return {};
        }
        if (arg == "--line-time") {
            options.lineTime = true;
            continue;
        }
        if (arg == "--once") {
            options.once = true;
            continue;
        }
        if (arg != "--link" && arg != "--image" && arg != "--save" && arg != "--model" &&
            arg != "--fault") {
            return {std::nullopt, "unknown option " + std::string(arg)};
        }
        if (i + 1 >= argc) {
            return {std::nullopt, std::string(arg) + " needs a value"};
        }
        const std::string value = argv[++i];
        if (arg == "--link") {
            options.link = value;
        } else if (arg == "--image") {
            options.imageFile = value;
        } else if (arg == "--save") {
            options.saveFile = value;
        } else if (arg == "--model") {
            options.modelByte = ParseByte(value);
            if (!options.modelByte) {
                return {std::nullopt, "--model needs a byte (0-255 or 0x00-0xFF), not " + value};
            }
        } else {
            const auto fault = ParseRadioFault(value);
            if (!fault) {
                return {std::nullopt, "unknown fault " + value};
            }
            options.fault = *fault;
        }
    }
    if (options.link.empty()) {
        return {std::nullopt, "--link PATH is required"};
    }
    return {options, {}};
}
