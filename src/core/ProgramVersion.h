#pragma once

#include <string>
#include <string_view>

// The version of every program of the project, as the build sets it once ("8.0.0").
const char* ProgramVersion();

// What --version prints and --help ends with: "NAME VERSION" and a line end.
std::string VersionLine(std::string_view program);
