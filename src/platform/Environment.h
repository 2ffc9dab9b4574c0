#pragma once

#include <string>

// The environment variable `name` in UTF-8, or an empty string when it is not set.
std::string EnvironmentVariable(const char* name);
