#include "support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

pid_t StartProcess(const std::vector<std::string>& arguments, const std::string& outPath,
                   const std::string& errPath, const std::string& workingDirectory) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitForProcess(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string RunAsNobody(const std::function<std::string()>& body,
                        const std::function<std::string()>& asRoot) {
    constexpr uid_t kNobody = 65534;
    int result[2];
    if (pipe(result) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(result[0]);
        std::string text = asRoot ? asRoot() : std::string();
        if (text.empty()) {
            const bool dropped =
                setgid(kNobody) == 0 && setgroups(0, nullptr) == 0 && setuid(kNobody) == 0;
            text = dropped ? body() : "could not drop root";
        }
        (void)!write(result[1], text.data(), text.size());
        _exit(0);
    }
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
