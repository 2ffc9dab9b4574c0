#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/CliVerb.h"
#include "core/Result.h"
#include "files/plantext/PlanFile.h"

// The verb's --help: its usage line, summary, the option lines of its table, then its text.
std::string VerbHelp(const CliVerb& verb);

// Reports a usage error of `verb` on standard error and returns kExitUsage.
int UsageError(const CliVerb& verb, const std::string& problem);

// Reports a failure ("rk350-cli: MESSAGE") on standard error and returns kExitFailed.
int ReportFailure(const std::string& message);

// Writes `text` to standard output; a failed write is reported and gives kExitFailed.
int PrintToStdout(std::string_view text);

// Loads the one FILE.m35 argument of `verb` into `loaded`. A usage error or a file that does not
// load is reported on standard error and its exit status returned; kExitSuccess otherwise.
[[nodiscard]] int LoadFileArgument(const CliVerb& verb, const ParsedOptions& args,
                                   M35Contents& loaded);

// Checks, before a verb does its work, that it may write the file `output`: it is none of `inputs`
// (the same file by device and inode, so a link or another name of one counts) and its folder
// takes it, or the file itself can be written (CheckFileWritable). List every file the verb
// reads except the image it edits in place, which its output may replace. Fails with the line to
// report.
[[nodiscard]] Status CheckOutputFile(const std::string& output,
                                     std::initializer_list<std::string> inputs = {});
