// Whole reads and writes against rk350-radiosim over a pseudo-terminal, through the command
// line's own host, measured from inside:
// - per block, the program's own time between a reply's last byte arriving (the read that took
//   it returning) and the next frame leaving (the write that sends it being called), beyond the
//   pauses made in between; median and max over the block phase;
// - the whole transfer as a ratio to its mandated pauses (every pause the engine asked for,
//   the handshake's included).
// With --line-time the radio paces the line at 9600 baud, and the ratio is to the pauses plus
// the line time (read 18, write 13 bytes a block, 1.042 ms each). With --parallel N (and
// --cpus C) N writes run at once, one thread and one radio each, the whole bench held to C
// processors; the targets hold for one transfer alone, so these figures are not judged.
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "cli/CliTransferHost.h"
#include "cli/StreamProgress.h"
#include "platform/SystemSerialPort.h"
#include "protocol/TransferEngine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// What one transfer's timing gives.
struct Timing {
    Clock::time_point lastReadEnd;
    bool readSinceWrite = false;
    bool inBlocks = false;
    int pausedSinceRead = 0;  // ms of pauses asked for since the last read returned
    long long pausedTotal = 0;
    std::vector<double> ownMs;      // one per frame that followed a reply, block phase only
    std::vector<double> overrunMs;  // per pause: how long after its deadline it returned
};

// The command line's own host (its progress to /dev/null: plain lines), its pauses counted and
// timed.
class TimedHost : public CliTransferHost {
public:
    TimedHost(Timing& timing, CliProgressDisplay& display)
        : CliTransferHost({}, display), timing_(timing) {}
    void Pause(int milliseconds) override {
        timing_.pausedSinceRead += milliseconds;
        timing_.pausedTotal += milliseconds;
        const Clock::time_point start = Clock::now();
        CliTransferHost::Pause(milliseconds);
        timing_.overrunMs.push_back(Milliseconds(Clock::now() - start).count() - milliseconds);
    }

private:
    Timing& timing_;
};

// The machine's port with a stopwatch on the gap between a read's end and the next write.
class TimedPort : public SerialPort {
public:
    explicit TimedPort(Timing& timing) : timing_(timing) {}

    Status Open(const std::string& name) override { return port_.Open(name); }
    bool SetQueueSizes(std::size_t input, std::size_t output) override {
        return port_.SetQueueSizes(input, output);
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override {
        return port_.SetTimeouts(timeouts);
    }
    bool SetLineSettings(const SerialLineSettings& settings) override {
        return port_.SetLineSettings(settings);
    }
    void PurgeAll() override { port_.PurgeAll(); }
    void PurgeBuffers() override { port_.PurgeBuffers(); }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        const Clock::time_point now = Clock::now();
        // The block phase starts with the first block frame (W or R header).
        if (count == 4 && (data[0] == 0x57 || data[0] == 0x52)) {
            timing_.inBlocks = true;
        }
        if (timing_.inBlocks && timing_.readSinceWrite) {
            timing_.ownMs.push_back(Milliseconds(now - timing_.lastReadEnd).count() -
                                    timing_.pausedSinceRead);
        }
        timing_.readSinceWrite = false;
        return port_.Write(data, count);
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override {
        const bool ok = port_.Read(data, count, received);
        timing_.lastReadEnd = Clock::now();
        timing_.readSinceWrite = true;
        timing_.pausedSinceRead = 0;
        return ok;
    }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }

private:
    Timing& timing_;
    SystemSerialPort port_;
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

struct Measured {
    bool complete = false;
    double seconds = 0;
    Timing timing;
};

Measured Run(TransferDirection direction, const std::string& link) {
    Measured measured;
    TimedPort port(measured.timing);
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    StreamProgress display(nowhere);
    TimedHost host(measured.timing, display);
    const auto start = Clock::now();
    const TransferOutcome outcome =
        RunTransfer(direction, link, MemoryImage::NewImage(), kRecordCount, port, host);
    measured.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    measured.complete = outcome.Done();
    return measured;
}

struct Direction {
    const char* name;
    TransferDirection direction;
    double lineBytes;  // a whole transfer's bytes on the line
    double target;
};

constexpr double kByteTime = 10.0 / 9600.0;
constexpr double kOwnTargetMs = 0.05;

const Direction kDirections[] = {
    {"read", TransferDirection::Read, 610 * 18, 1.02},
    {"write", TransferDirection::Write, 610 * 13, 1.05},
};

// The figures of one transfer; false when it missed a target (`judged` only) or did not complete.
bool Report(const char* name, const Measured& m, double lineBytes, double target, bool lineTime,
            bool judged) {
    if (!m.complete || m.timing.ownMs.empty()) {
        std::printf("%-5s the transfer did not complete\n", name);
        return false;
    }
    const double pauses = static_cast<double>(m.timing.pausedTotal) / 1000.0;
    const double mandatory = pauses + (lineTime ? lineBytes * kByteTime : 0);
    const double ratio = m.seconds / mandatory;
    const BenchFigures own = Summarise(m.timing.ownMs);
    const BenchFigures overrun = Summarise(m.timing.overrunMs);
    const bool met = !judged || (ratio <= target && own.median < kOwnTargetMs);
    std::printf(
        "%-5s %7.3f s  mandatory %7.3f s (%s)  ratio %.4f (target <= %.2f)  own time per block "
        "median %.4f ms, max %.3f ms (target median < %.2f)%s\n"
        "      pauses end after their deadline by median %.4f ms, max %.3f ms\n",
        name, m.seconds, mandatory, lineTime ? "pauses + line time" : "pauses", ratio, target,
        own.median, own.max, kOwnTargetMs,
        !judged ? ""
        : met   ? "  met"
                : "  MISSED",
        overrun.median, overrun.max);
    return met;
}

int RunParallel(int writers, bool lineTime) {
    std::vector<Simulator> simulators;
    for (int i = 0; i < writers; ++i) {
        simulators.push_back(StartSimulator(lineTime));
        if (simulators.back().pid < 0) {
            std::fprintf(stderr, "cannot start %s\n", RK350_RADIOSIM);
            return 1;
        }
    }
    std::vector<Measured> results(static_cast<std::size_t>(writers));
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i) {
        threads.emplace_back([&, i] {
            results[static_cast<std::size_t>(i)] =
                Run(TransferDirection::Write, simulators[static_cast<std::size_t>(i)].link);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    int status = 0;
    for (int i = 0; i < writers; ++i) {
        const std::string name = "w" + std::to_string(i + 1);
        if (!Report(name.c_str(), results[static_cast<std::size_t>(i)], 610 * 13, 1.05, lineTime,
                    false)) {
            status = 1;
        }
        StopSimulator(simulators[static_cast<std::size_t>(i)]);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    bool lineTime = false;
    int parallel = 0;
    int cpus = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--line-time") == 0) {
            lineTime = true;
        } else if (std::strcmp(argv[i], "--parallel") == 0 && i + 1 < argc) {
            parallel = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--cpus") == 0 && i + 1 < argc) {
            cpus = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench-transfer [--line-time] [--parallel N [--cpus C]]\n");
            return 2;
        }
    }
    if (cpus > 0) {
        // Held to the first C processors, the radios (started after this) included.
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu = 0; cpu < cpus; ++cpu) {
            CPU_SET(cpu, &set);
        }
        sched_setaffinity(0, sizeof set, &set);
    }
    if (parallel > 0) {
        std::printf("%d writes at once%s\n", parallel,
                    cpus > 0 ? (" on " + std::to_string(cpus) + " processors").c_str() : "");
        return RunParallel(parallel, lineTime);
    }
    const Simulator simulator = StartSimulator(lineTime);
    if (simulator.pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", RK350_RADIOSIM);
        return 1;
    }
    int status = 0;
    for (const Direction& d : kDirections) {
        if (!Report(d.name, Run(d.direction, simulator.link), d.lineBytes, d.target, lineTime,
                    !lineTime)) {
            status = 1;
        }
    }
    StopSimulator(simulator);
    return status;
}
