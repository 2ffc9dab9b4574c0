#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/OptionParser.h"

// The options of the desktop program; --help lists them, and so does its manual page.
extern const std::span<const OptionSpec> kAppOptions;

// The whole --help text: the three ways to start the program and a line for each option.
std::string AppUsage();

// The text to print for a command line (the words after the program's name) that asks only for
// the help or the version, so that no window and no display is needed; nothing for any other.
std::optional<std::string> AnswerWithoutWindow(std::span<const std::string> args);
