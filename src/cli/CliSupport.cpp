#include "cli/CliSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

int UsageError(const CliVerb& verb, const std::string& problem) {
    std::fprintf(stderr, "rk350-cli %s: %s\nusage: rk350-cli %s %s (see rk350-cli %s --help)\n",
                 verb.name, problem.c_str(), verb.name, verb.usage, verb.name);
    return kExitUsage;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "rk350-cli: %s\n", message.c_str());
    return kExitFailed;
}

int PrintToStdout(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        return Failure(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return kExitSuccess;
}

std::vector<std::string> Positionals(const std::vector<std::string>& args, std::size_t count,
                                     std::string& problem) {
    std::vector<std::string> positionals;
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return {};
        }
        positionals.push_back(arg);
    }
    if (positionals.size() != count) {
        problem = positionals.size() < count ? "missing argument" : "too many arguments";
        return {};
    }
    return positionals;
}

int LoadFileArgument(const CliVerb& verb, const std::vector<std::string>& args,
                     M35LoadResult& loaded) {
    std::string problem;
    const std::vector<std::string> files = Positionals(args, 1, problem);
    if (!problem.empty()) {
        return UsageError(verb, problem);
    }
    loaded = LoadM35File(files[0]);
    return loaded.ok() ? kExitSuccess : Failure(loaded.error);
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  std::size_t atMost) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    text.clear();
    std::array<char, 65536> buffer{};
    while (text.size() < atMost) {
        const ssize_t got = read(fd, buffer.data(), std::min(buffer.size(), atMost - text.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}
