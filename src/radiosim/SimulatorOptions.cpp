/*
 * Parses the simulator's command line into SimulatorOptions and builds its help text, both from
 * the one option table. OptionParser splits the words; ParseSimulatorOptions then converts the
 * values and applies the rules between options. The first problem found ends the parse with its
 * message, so the order of the checks decides which one the user sees.
 */
#include "radiosim/SimulatorOptions.h"

#include <charconv>
#include <string_view>

#include "core/OptionParser.h"
#include "core/ProgramVersion.h"
#include "core/QuotedText.h"

namespace {

// Parsing looks values up by these names as strings, so renaming an option here means changing its
// lookups below and the synopsis in SimulatorUsage.
constexpr OptionSpec kOptions[] = {
    {"--link", nullptr, "PATH", "make PATH a symbolic link to the radio's pseudo-terminal"},
    {"--image", nullptr, "FILE", "start from this image (.m35 or .toml; default: a new one)"},
    {"--save", nullptr, "FILE",
     "store the image into FILE (.m35 or .toml) after every complete write"},
    {"--model", nullptr, "BYTE", "identification byte 4 (default: the image's byte 0x081B)"},
    {"--fault", nullptr, "MODE",
     "silent, greeting-noise, bad-confirm, short-reply-at=K,\n"
     "no-ack-at=K, disconnect-at=K (K a block position 0-609) or\n"
     "corrupt-at=ADDR (a write stores another byte at ADDR, 0x hex or decimal)"},
    {"--fault-file", nullptr, "FILE",
     "take the fault at every greeting from FILE: one MODE as --fault\n"
     "takes, or nothing (or no file) for none"},
    {"--line-time", nullptr, nullptr, "pace the line at 9600 baud"},
    {"--once", nullptr, nullptr,
     "stop after one whole transfer (otherwise it serves transfer after\n"
     "transfer; after 2 s without a byte it waits for a greeting again)"},
    {"--version", nullptr, nullptr, "print the program's name and version"},
};

// A byte in decimal or with 0x in hex.
Result<std::uint8_t> ParseByte(std::string_view text) {
    // Built before the prefix is stripped, so the message quotes the text as typed.
    const Failure refused{"--model needs a byte (0-255 or 0x00-0xFF), not " +
                          EscapeForMessage(text)};
    int base = 10;
    // A bare "0x" is not stripped; it is then read as decimal, stops at the x and is refused.
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // "0x1B" becomes "1B" in base 16 and gives 27. "256" parses but exceeds a byte, "12x" leaves a
    // character over, and "-1" fails because from_chars takes no minus sign for an unsigned value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFF) {
        return refused;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

// A view of the table, not a copy; the header's extern gives this const external linkage.
const std::span<const OptionSpec> kSimulatorOptions = kOptions;

Result<SimulatorOptions> ParseSimulatorOptions(std::span<const std::string> args) {
    const Result<ParsedOptions> parsed = OptionParser(kOptions).Parse(args);
    if (!parsed) {
        return Failure{parsed.error()};
    }
    const ParsedOptions& given = parsed.value();
    SimulatorOptions options;
    // Help and version return before the required --link is checked, so each works alone; help
    // wins when both are given.
    if (given.HelpRequested()) {
        options.help = true;
        return options;
    }
    if (given.Has("--version")) {
        options.version = true;
        return options;
    }
    if (const Status none = given.ExpectPositionals(0); !none) {
        return Failure{none.error()};
    }
    // An absent option becomes an empty string, which the later checks and the simulator treat as
    // not given.
    options.link = given.Value("--link").value_or("");
    options.imageFile = given.Value("--image").value_or("");
    options.saveFile = given.Value("--save").value_or("");
    options.lineTime = given.Has("--line-time");
    options.once = given.Has("--once");
    // Without --model the optional stays unset, which keeps "not given" distinct from a byte of 0.
    if (const auto text = given.Value("--model")) {
        const Result<std::uint8_t> byte = ParseByte(*text);
        if (!byte) {
            return Failure{byte.error()};
        }
        options.modelByte = byte.value();
    }
    if (const auto text = given.Value("--fault")) {
        const auto fault = ParseRadioFault(*text);
        if (!fault) {
            return Failure{"unknown fault " + EscapeForMessage(*text)};
        }
        options.fault = *fault;
    }
    options.faultFile = given.Value("--fault-file").value_or("");
    // Comes after the fault text is parsed, so an unknown --fault is reported ahead of this
    // conflict.
    if (!options.faultFile.empty() && given.Has("--fault")) {
        return Failure{"--fault and --fault-file exclude each other"};
    }
    if (options.link.empty()) {
        return Failure{"--link PATH is required"};
    }
    return options;
}

std::string SimulatorUsage() {
    return "usage: rk350-radiosim --link PATH [--image FILE] [--save FILE] [--model BYTE]\n"
           "                      [--fault MODE | --fault-file FILE] [--line-time] [--once]\n"
           "       rk350-radiosim --help | --version\n" +
           OptionParser(kOptions).Help() + "\n" + VersionLine("rk350-radiosim");
}
