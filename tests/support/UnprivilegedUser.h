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

// A program the user nobody can run: `program` itself where nobody reaches it, else (a build in a
// folder only its owner enters, such as root's home) a copy in a folder of its own under the
// temporary folder, removed with this object. Needs root when a copy is to be made.
class ProgramForNobody {
public:
    explicit ProgramForNobody(const std::string& program);
    ~ProgramForNobody();
    ProgramForNobody(const ProgramForNobody&) = delete;
    ProgramForNobody& operator=(const ProgramForNobody&) = delete;

    // Where nobody runs it from; empty when no copy could be made.
    const std::string& Path() const { return path_; }

private:
    std::string copyFolder_;
    std::string path_;
};
