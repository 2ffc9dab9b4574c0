#pragma once

#include <sys/types.h>

#include <functional>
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

// Runs `body` in a child process as the unprivileged user nobody, whom permissions and a tty's
// exclusive flag hold back (root passes them), and returns the text it gave back. `asRoot`, when
// given, runs there first with root's rights (a mount of the child's own, say); a non-empty text
// from it is returned instead. Needs root to drop to nobody.
std::string RunAsNobody(const std::function<std::string()>& body,
                        const std::function<std::string()>& asRoot = {});
