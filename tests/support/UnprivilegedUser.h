#pragma once

#include <functional>
#include <string>

// Runs `check` in a child process as the unprivileged user nobody when the tests run as root,
// where folder modes and a tty's exclusive flag bind nobody; else in the process itself. `folder`
// is given to nobody first, so `check` can make files there. Returns whether `check` passed.
bool AsUnprivilegedUser(const std::string& folder, const std::function<bool()>& check);

// Runs `body` in a child process as the unprivileged user nobody and returns the text it gave
// back. `asRoot`, when given, runs there first with root's rights (a mount of the child's own,
// say); a non-empty text from it is returned instead. Needs root.
std::string RunAsNobody(const std::function<std::string()>& body,
                        const std::function<std::string()>& asRoot = {});
