// `rk350-cli find` over 1, 4 and 16 rk350-radiosim ports, half of them silent (the single port
// is silent): the time from starting the tool to its last line on standard output, with the tool
// held to 2 processors. Target: 16 ports within 1.5 s, against the 1.18 s of time-outs one silent
// port takes (two 1-byte reads of 590 ms).
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
// A radio left waiting by a probe takes a greeting again once the line was quiet for 2 s.
constexpr auto kRadioRest = std::chrono::milliseconds(2100);

// Returns as soon as the child is forked, before its link need exist. The caller waits for the
// link, and later ends and reaps the process.
pid_t StartRadio(const std::string& link, bool silent) {
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        if (silent) {
            execl(RK350_RADIOSIM, RK350_RADIOSIM, "--link", link.c_str(), "--fault", "silent",
                  nullptr);
        } else {
            execl(RK350_RADIOSIM, RK350_RADIOSIM, "--link", link.c_str(), "--model", "0", nullptr);
        }
        _exit(127);
    }
    return child;
}

// The defaults stand for a run that could not start: with ok false, main marks the output as
// wrong.
struct FindRun {
    double lastLineMs = 0;
    int lines = 0;
    int radios = 0;
    bool ok = false;
};

// Runs find on `links` held to processors 0 and 1, reading its output as it comes.
FindRun Find(const std::vector<std::string>& links) {
    std::vector<std::string> arguments = {RK350_CLI, "find"};
    for (const std::string& link : links) {
        arguments.push_back("--port");
        arguments.push_back(link);
    }
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must stay unchanged until the
    // fork.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(0, &two);
        CPU_SET(1, &two);
        // Set in the child before execv, which keeps the affinity: the tool and its threads are
        // held to two processors while this program is not.
        sched_setaffinity(0, sizeof two, &two);
        dup2(pipeEnds[1], 1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent kept its own write end open, read would never report the end of the output
    // and the loop below would hang.
    close(pipeEnds[1]);
    FindRun run;
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
        // Overwritten with each chunk, so it ends as the arrival time of the last output. The time
        // the tool then takes to exit is not counted.
        run.lastLineMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
        ++run.lines;
    }
    for (std::size_t at = 0; (at = text.find("RK-350A", at)) != std::string::npos; ++at) {
        ++run.radios;
    }
    // Statuses 0 and 1 both pass. A higher status, such as 127 from a failed execv, or death by a
    // signal does not.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    return run;
}

}  // namespace

int main() {
    const fs::path folder =
        fs::temp_directory_path() / ("rk350-find-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    int status = 0;
    std::printf("find over virtual radios, half silent; the tool on 2 processors; %d rounds\n",
                kRounds);
    for (int ports : {1, 4, 16}) {
        std::vector<std::string> links;
        std::vector<pid_t> radios;
        // Rounds up, so a single port is silent: 1, 4 and 16 ports give 1, 2 and 8 silent ones.
        // The first links in the list are the silent ones.
        const int silentCount = (ports + 1) / 2;
        for (int i = 0; i < ports; ++i) {
            links.push_back((folder / ("radio" + std::to_string(i))).string());
            radios.push_back(StartRadio(links.back(), i < silentCount));
        }
        for (const std::string& link : links) {
            // Waits up to 500 times 10 ms, about 5 s, for each link to appear, then goes on
            // regardless.
            for (int wait = 0; wait < 500 && !fs::exists(link); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        std::vector<double> lastLines;
        bool right = true;
        for (int round = 0; round < kRounds; ++round) {
            // Also needed between rounds, as each find leaves the radios probed. Find starts its
            // clock later, so the rest is not in the figures.
            std::this_thread::sleep_for(kRadioRest);
            const FindRun run = Find(links);
            lastLines.push_back(run.lastLineMs);
            // Expects one line for each port and one model name for each radio that answers: 4
            // ports must give 4 lines and 2 names.
            right = right && run.ok && run.lines == ports && run.radios == ports - silentCount;
        }
        for (const pid_t radio : radios) {
            kill(radio, SIGTERM);
            // Reaping each radio before going on means the old ones have ended when the next port
            // count uses the names radio0, radio1 and so on again.
            waitpid(radio, nullptr, 0);
        }
        const BenchFigures figures = Summarise(lastLines);
        std::printf(
            "%2d ports (%2d silent): last line after %.0f ms median (min %.0f, max %.0f)%s\n",
            ports, silentCount, figures.median, figures.min, figures.max,
            right ? "" : "  WRONG OUTPUT");
        if (!right) {
            // Remembers the failure but lets the remaining port counts run.
            status = 1;
        }
    }
    fs::remove_all(folder);
    return status;
}
