#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/CliTransferHost.h"
#include "core/OptionParser.h"
#include "core/Result.h"

// The options of `read` and `write`.
struct TransferVerbOptions {
    std::vector<std::string> ports;  // read: one; write: one or more, as given
    std::string output;              // read: -o OUT.m35
    std::string input;               // write: FILE.m35
    CliAnswers answers;
    bool verify = false;  // write: --verify
    bool backup = true;   // off with --no-backup
};

// The option tables of the two verbs.
extern const std::span<const OptionSpec> kReadOptions;
extern const std::span<const OptionSpec> kWriteOptions;

// `args` parsed by kReadOptions (`isRead`) or kWriteOptions. A read wants one --port, -o and no
// file, a write one file and any number of ports. Fails with the usage problem.
Result<TransferVerbOptions> ReadTransferVerbOptions(const ParsedOptions& args, bool isRead);
