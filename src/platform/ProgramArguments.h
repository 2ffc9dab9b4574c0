#pragma once

#include <string>
#include <vector>

// The command line's words after the program's name, in UTF-8 (on Windows from the UTF-16
// command line, whatever the console's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input, output and error pass bytes unchanged (no LF to CR LF on Windows), and a
// console shows UTF-8, so every output holds the same bytes on every system.
void UseByteExactStandardStreams();
