#pragma once

#include <span>
#include <string>

#include "cli/CliTransferHost.h"
#include "core/OptionParser.h"
#include "core/Result.h"

// The options of `read` and `write`.
struct TransferVerbOptions {
    std::string port;
    std::string output;  // read: -o OUT.m35
    std::string input;   // write: FILE.m35
    CliAnswers answers;
};

// The option tables of the two verbs.
extern const std::span<const OptionSpec> kReadOptions;
extern const std::span<const OptionSpec> kWriteOptions;

// `args` parsed by kReadOptions (`isRead`) or kWriteOptions. A read wants -o and no file, a
// write one file. Fails with the usage problem.
Result<TransferVerbOptions> ReadTransferVerbOptions(const ParsedOptions& args, bool isRead);
