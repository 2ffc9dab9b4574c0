#pragma once

#include <span>

#include "cli/CliVerb.h"

// Every verb of rk350-cli in the order the overall --help lists them. The dispatcher, the manual
// page and the shell completion are all made from this one table.
extern const std::span<const CliVerb* const> kCliVerbs;
