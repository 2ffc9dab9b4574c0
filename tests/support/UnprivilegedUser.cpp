/*
 * Runs test code without root's rights by forking a child that becomes nobody and sends back one
 * text through a pipe. The yes-or-no check and the probe for a runnable program are both built on
 * that text, compared with a fixed word. Changes a body makes to variables stay in the child, so
 * the text is its only way to report.
 */
#include "support/UnprivilegedUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

std::string RunAsNobody(const std::function<std::string()>& body,
                        const std::function<std::string()>& asRoot) {
    int result[2];
    if (pipe(result) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(result[0]);
        std::string text = asRoot ? asRoot() : std::string();
        if (text.empty()) {
            // Groups go first and the user id last: once setuid has given up root, the other two
            // calls would be refused.
            const bool dropped =
                setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
            text = dropped ? body() : "could not drop root";
        }
        (void)!write(result[1], text.data(), text.size());
        // _exit skips the exit handlers and stream buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // While the parent held this end open, the read loop would never see the end of the data.
    close(result[1]);
    std::string text;
    char chunk[256];
    for (ssize_t length; (length = read(result[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(length));
    }
    close(result[0]);
    waitpid(child, nullptr, 0);
    return text;
}

bool AsUnprivilegedUser(const std::string& folder, const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    const auto giveFolder = [&] {
        // Empty text lets the check go ahead; any other text replaces its result and so counts as
        // not passed.
        return chown(folder.c_str(), kNobody, kNobody) == 0 ? "" : "could not give the folder";
    };
    return RunAsNobody([&] { return check() ? "passed" : "failed"; }, giveFolder) == "passed";
}

ProgramForNobody::ProgramForNobody(const std::string& program) {
    const bool reaches =
        RunAsNobody([&] { return access(program.c_str(), X_OK) == 0 ? "yes" : "no"; }) == "yes";
    if (reaches) {
        path_ = program;
        return;
    }
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "rk350-program-XXXXXX").string();
    // mkdtemp gives the folder to its owner alone; 0755 lets nobody enter it.
    if (mkdtemp(folder.data()) == nullptr || chmod(folder.c_str(), 0755) != 0) {
        return;
    }
    // Set before copying, so the destructor also removes the folder after a failed copy.
    copyFolder_ = folder;
    const fs::path copy = fs::path(folder) / fs::path(program).filename();
    std::error_code failed;
    fs::copy_file(program, copy, failed);
    if (!failed && chmod(copy.c_str(), 0755) == 0) {
        path_ = copy.string();
    }
}

ProgramForNobody::~ProgramForNobody() {
    if (!copyFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(copyFolder_, ignored);
    }
}
