#include "cli/TransferVerbOptions.h"

#include <charconv>

TransferVerbParse ParseTransferVerbOptions(const std::vector<std::string>& args, bool isRead) {
    TransferVerbOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--accept-model-mismatch") {
            if (isRead) {
                return {std::nullopt,
                        "read takes no --accept-model-mismatch (only a write checks the model)"};
            }
            options.answers.acceptModelMismatch = true;
            continue;
        }
        if (arg == "--port" || arg == "-o" || arg == "--retry") {
            if (i + 1 >= args.size()) {
                return {std::nullopt, arg + " needs a value"};
            }
            const std::string& value = args[++i];
            if (arg == "--port") {
                options.port = value;
            } else if (arg == "-o") {
                if (!isRead) {
                    return {std::nullopt, "write takes no -o"};
                }
                options.output = value;
            } else {
                int retries = -1;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), retries);
                if (error != std::errc() || end != value.data() + value.size() || retries < 0) {
                    return {std::nullopt, "--retry needs a count (0 or more), not " + value};
                }
                options.answers.retries = retries;
            }
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            return {std::nullopt, "unknown option " + arg};
        }
        files.push_back(arg);
    }
    if (options.port.empty()) {
        return {std::nullopt, "--port PORT is required (COM1 to COM4 or a device path)"};
    }
    if (isRead) {
        if (!files.empty()) {
            return {std::nullopt, "unexpected argument " + files.front()};
        }
        if (options.output.empty()) {
            return {std::nullopt, "-o OUT.m35 is required"};
        }
    } else {
        if (files.size() != 1) {
            return {std::nullopt, files.empty() ? "FILE.m35 is required" : "one FILE.m35 only"};
        }
        options.input = files.front();
    }
    return {options, {}};
}
