#pragma once

#include <string>
#include <vector>

// Exit statuses of rk350-cli.
enum CliExit { kExitSuccess = 0, kExitFailed = 1, kExitUsage = 2 };

// One verb of rk350-cli: what --help shows for it and what runs it. `run` gets the arguments after
// the verb's name (never --help, which the dispatcher answers) and returns a CliExit.
struct CliVerb {
    const char* name;
    const char* usage;    // the arguments, e.g. "OUT.m35"
    const char* summary;  // one line for the overall --help
    const char* help;     // the verb's own --help text after its usage line
    int (*run)(const std::vector<std::string>& args);
};
