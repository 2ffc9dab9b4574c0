#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/CliVerb.h"
#include "document/M35File.h"

// Reports a usage error of `verb` on standard error and returns kExitUsage.
int UsageError(const CliVerb& verb, const std::string& problem);

// Reports a failure ("rk350-cli: MESSAGE") on standard error and returns kExitFailed.
int Failure(const std::string& message);

// Writes `text` to standard output; a failed write is reported and gives kExitFailed.
int PrintToStdout(std::string_view text);

// The arguments that are not options; a leftover option ("-x") or a count other than `count`
// sets `problem`.
std::vector<std::string> Positionals(const std::vector<std::string>& args, std::size_t count,
                                     std::string& problem);

// Loads the one FILE.m35 argument of `verb` into `loaded`. A usage error or a file that does not
// load is reported on standard error and its exit status returned; kExitSuccess otherwise.
int LoadFileArgument(const CliVerb& verb, const std::vector<std::string>& args,
                     M35LoadResult& loaded);

// Reads a whole text file, or no more than its first `atMost` bytes; on failure returns false and
// sets `error` naming the file.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  std::size_t atMost = std::string::npos);
