#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the program `arguments[0]` with `arguments`, its input from /dev/null and its output and
// error streams into the files `outPath` and `errPath` (relative ones inside `workingDirectory`),
// in `workingDirectory` (the current one when empty). Returns the child's process id, or -1 when it
// could not be started.
pid_t StartProcess(const std::vector<std::string>& arguments, const std::string& outPath,
                   const std::string& errPath, const std::string& workingDirectory = {});

// Waits for the child to end: its exit status, or 128 + the signal that ended it.
int WaitForProcess(pid_t pid);
