#include "support/UnprivilegedUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

bool AsUnprivilegedUser(const std::string& folder, const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        if (chown(folder.c_str(), nobody, nobody) != 0 || setgroups(0, nullptr) != 0 ||
            setgid(nobody) != 0 || setuid(nobody) != 0) {
            _exit(2);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
