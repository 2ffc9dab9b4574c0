#pragma once

#include <span>

#include "core/OptionParser.h"

// Exit statuses of rk350-cli.
enum CliExit { kExitSuccess = 0, kExitFailed = 1, kExitUsage = 2 };

// One verb of rk350-cli: its options, what --help shows for it and what runs it. The dispatcher
// parses the words after the verb's name by `options`, answers --help and reports a line that
// does not fit the table; `run` gets the parsed line and returns a CliExit.
struct CliVerb {
    const char* name;
    const char* usage;    // the arguments, e.g. "OUT.m35"
    const char* summary;  // one line for the overall --help
    const char* help;     // the verb's own --help text after its usage line and options
    std::span<const OptionSpec> options;
    int (*run)(const ParsedOptions& args);
};
