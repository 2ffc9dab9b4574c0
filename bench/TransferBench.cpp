// A full read and a full write against rk350-radiosim over a pseudo-terminal, with the wall time
// of each and its ratio to the pauses the protocol makes mandatory (read 610 x 17 ms, write
// 610 x 3 ms). With --line-time the radio paces the line at 9600 baud, and the ratio is taken
// to the pauses plus the line time (read 18, write 13 bytes a block, 1.042 ms each).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "radiolink/SteadyPause.h"
#include "radiolink/SystemSerialPort.h"
#include "radiolink/TransferEngine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Pauses against the steady clock; no window, no messages, no cancel.
class QuietHost : public TransferHost {
public:
    void Pause(int milliseconds) override { SteadyPause(milliseconds); }
    void PumpMessages() override {}
    bool CancelRequested() override { return false; }
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int upper) override { upper_ = upper; }
    int ProgressPosition() override { return position_; }
    void SetProgressPosition(int position) override { position_ = position; }
    void StepProgress() override { position_ = position_ < upper_ ? position_ + 1 : upper_; }
    HostAnswer ShowMessage(const std::string& text, HostButtons, const std::string&) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return HostAnswer::Cancel;
    }
    void CloseProgress() override {}

private:
    int position_ = 0;
    int upper_ = 16;
};

struct Simulator {
    pid_t pid = -1;
    std::string link;
};

Simulator StartSimulator(bool lineTime) {
    Simulator simulator;
    char folder[] = "/tmp/rk350-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return simulator;
    }
    simulator.link = std::string(folder) + "/radio";
    int out[2];
    if (pipe(out) != 0) {
        return simulator;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = RK350_RADIOSIM;
    std::string linkOption = "--link";
    std::string lineOption = "--line-time";
    char* argv[] = {program.data(), linkOption.data(), simulator.link.data(),
                    lineTime ? lineOption.data() : nullptr, nullptr};
    if (posix_spawn(&simulator.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        simulator.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char ready[512] = {};
    if (read(out[0], ready, sizeof ready - 1) <= 0) {  // it prints the link once it is ready
        simulator.pid = -1;
    }
    close(out[0]);
    return simulator;
}

void StopSimulator(const Simulator& simulator) {
    kill(simulator.pid, SIGTERM);
    waitpid(simulator.pid, nullptr, 0);
    rmdir(simulator.link.substr(0, simulator.link.rfind('/')).c_str());
}

double Run(TransferDirection direction, const std::string& link, TransferOutcomeKind expected) {
    SystemSerialPort port;
    QuietHost host;
    const auto start = Clock::now();
    const TransferOutcome outcome =
        RunTransfer(direction, link, MemoryImage::NewImage(), kRecordCount, port, host);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (outcome.kind != expected) {
        std::fprintf(stderr, "the transfer did not complete\n");
        return -1;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const bool lineTime = argc > 1 && std::strcmp(argv[1], "--line-time") == 0;
    const Simulator simulator = StartSimulator(lineTime);
    if (simulator.pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", RK350_RADIOSIM);
        return 1;
    }
    constexpr double kByteTime = 10.0 / 9600.0;
    struct Direction {
        const char* name;
        TransferDirection direction;
        TransferOutcomeKind expected;
        double pauses;
        double lineBytes;
        double target;
    };
    const Direction directions[] = {
        {"read", TransferDirection::Read, TransferOutcomeKind::ReadSucceeded, 610 * 0.017, 610 * 18,
         1.05},
        {"write", TransferDirection::Write, TransferOutcomeKind::WriteFinished, 610 * 0.003,
         610 * 13, 1.15},
    };
    int status = 0;
    for (const Direction& d : directions) {
        const double seconds = Run(d.direction, simulator.link, d.expected);
        if (seconds < 0) {
            status = 1;
            continue;
        }
        const double mandatory = d.pauses + (lineTime ? d.lineBytes * kByteTime : 0);
        std::printf("%-5s %7.3f s   mandatory %7.3f s (%s)   ratio %.3f   target <= %.2f%s\n",
                    d.name, seconds, mandatory, lineTime ? "pauses + line time" : "pauses",
                    seconds / mandatory, d.target,
                    lineTime ? "" : (seconds / mandatory <= d.target ? "  met" : "  MISSED"));
    }
    StopSimulator(simulator);
    return status;
}
