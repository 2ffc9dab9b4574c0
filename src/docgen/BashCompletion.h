#pragma once

#include <string>

// The bash completion of rk350-cli and rk350-radiosim, made from the option tables their --help
// prints: verbs, each verb's options, the values an option takes, and file names by the kinds of
// file a verb reads. The scripts use the helpers of the bash-completion package.
std::string CliCompletion();
std::string SimulatorCompletion();
