/*
 * Holds the option tables of the two transfer verbs and turns parsed arguments into one checked
 * options struct. Both verbs share the checks on retries and ports; after that a read needs an
 * output and no file, and a write needs exactly one file. The first problem found is returned as
 * the failure.
 */
#include "cli/TransferVerbOptions.h"

#include <algorithm>
#include <charconv>

#include "core/QuotedText.h"

namespace {

constexpr const char* kRetryHelp =
    "answer Retry to the communication-error question up to N times\n"
    "(default 0: Cancel)";

constexpr const char* kNoBackupHelp = "store no automatic backup of the image";

constexpr OptionSpec kRead[] = {
    {"--port", nullptr, "PORT", "the radio's port: COM1 to COM4 or a device path"},
    {"--output", "-o", "OUT.m35", "the image file to write"},
    {"--retry", nullptr, "N", kRetryHelp},
    {"--no-backup", nullptr, nullptr, kNoBackupHelp},
};

constexpr OptionSpec kWrite[] = {
    {"--port", nullptr, "PORT",
     "the radio's port: COM1 to COM4 or a device path; give it\n"
     "again for each further radio, written at the same time"},
    {"--retry", nullptr, "N", kRetryHelp},
    {"--accept-model-mismatch", nullptr, nullptr,
     "answer OK when the radio's type differs from the file's\n(default: Cancel)"},
    {"--verify", nullptr, nullptr,
     "read the radio back after the write and compare every byte\nsent"},
    {"--no-backup", nullptr, nullptr, kNoBackupHelp},
};

// The whole text must be a number: "3x" stops early, "+3", " 3" and an empty text do not parse,
// and a count too large for an int gives an error. "-1" parses and is refused by the sign check.
Result<int> ParseRetryCount(const std::string& value) {
    int retries = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), retries);
    if (error != std::errc() || end != value.data() + value.size() || retries < 0) {
        return Failure{"--retry needs a count (0 or more), not " + EscapeForMessage(value)};
    }
    return retries;
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declarations in the
// header make these two visible to the verbs.
const std::span<const OptionSpec> kReadOptions = kRead;
const std::span<const OptionSpec> kWriteOptions = kWrite;

Result<TransferVerbOptions> ReadTransferVerbOptions(const ParsedOptions& args, bool isRead) {
    TransferVerbOptions options;
    if (const auto retry = args.Value("--retry")) {
        const Result<int> retries = ParseRetryCount(*retry);
        if (!retries) {
            return Failure{retries.error()};
        }
        options.answers.retries = retries.value();
    }
    // The read table lists neither --accept-model-mismatch nor --verify, so arguments parsed with
    // it leave both false.
    options.answers.acceptModelMismatch = args.Has("--accept-model-mismatch");
    options.verify = args.Has("--verify");
    options.backup = !args.Has("--no-backup");
    options.ports = args.Values("--port");
    // `--port=` passes the parser with an empty value, so an empty name is refused here like a
    // missing option.
    if (options.ports.empty() ||
        std::any_of(options.ports.begin(), options.ports.end(),
                    [](const std::string& port) { return port.empty(); })) {
        return Failure{"--port PORT is required (COM1 to COM4 or a device path)"};
    }
    if (isRead && options.ports.size() > 1) {
        return Failure{"read takes one --port"};
    }
    const std::vector<std::string>& files = args.Positionals();
    if (isRead) {
        if (!files.empty()) {
            return Failure{"unexpected argument " + EscapeForMessage(files.front())};
        }
        // A missing -o and an empty one end in the same message.
        options.output = args.Value("--output").value_or("");
        if (options.output.empty()) {
            return Failure{"-o OUT.m35 is required"};
        }
    } else {
        if (files.size() != 1) {
            return Failure{files.empty() ? "FILE.m35 is required" : "one FILE.m35 only"};
        }
        options.input = files.front();
    }
    return options;
}
