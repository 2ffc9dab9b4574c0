#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CliTransferHost.h"

// The options of `read` and `write`.
struct TransferVerbOptions {
    std::string port;
    std::string output;  // read: -o OUT.m35
    std::string input;   // write: FILE.m35
    CliAnswers answers;
};

struct TransferVerbParse {
    std::optional<TransferVerbOptions> options;
    std::string error;  // usage error when options is empty
};

// `args` are the words after the verb. A read wants -o and no file, a write one file and no -o.
TransferVerbParse ParseTransferVerbOptions(const std::vector<std::string>& args, bool isRead);
