#pragma once

#include <string>
#include <string_view>

// The manual pages of the three programs, made from the option tables their --help prints.
// `date` is the release date the pages carry (YYYY-MM-DD).
std::string CliManualPage(std::string_view date);
std::string SimulatorManualPage(std::string_view date);
std::string AppManualPage(std::string_view date);
