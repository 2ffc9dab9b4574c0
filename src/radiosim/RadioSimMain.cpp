// rk350-radiosim: a virtual radio on a pseudo-terminal.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramVersion.h"
#include "core/QuotedText.h"
#include "files/plantext/PlanFile.h"
#include "platform/WholeFile.h"
#include "platform/posix/WriteAll.h"
#include "protocol/SteadyPause.h"
#include "radiosim/PseudoTerminal.h"
#include "radiosim/SimulatorOptions.h"
#include "virtualradio/VirtualRadio.h"

namespace {

using Clock = std::chrono::steady_clock;

// One byte at 9600 baud, 8N1: ten bit times.
constexpr auto kByteTime = std::chrono::microseconds(1042);
// After a whole transfer with --once, time for the PC to take the last reply before the pty goes.
constexpr auto kLinger = std::chrono::milliseconds(1000);

volatile sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

class Simulator {
public:
    Simulator(const SimulatorOptions& options, VirtualRadio& radio, const PseudoTerminal& terminal)
        : options_(options), radio_(radio), terminal_(terminal), fd_(terminal.MasterFd()) {}

    int Run();

private:
    // Each false when a reply could not be written (errno says why).
    [[nodiscard]] bool Answer(const std::uint8_t* data, std::size_t count);
    [[nodiscard]] bool SendReplies();
    void SaveAfterWrite();
    void ReleaseFinishedLine();

    const SimulatorOptions& options_;
    VirtualRadio& radio_;
    const PseudoTerminal& terminal_;
    int fd_;
    int savedWrites_ = 0;
    int transfersSeen_ = 0;
    Clock::time_point lastByte_ = Clock::now();  // when the PC last sent a byte
    std::optional<Clock::time_point> exclusiveSince_;
};

bool Simulator::Answer(const std::uint8_t* data, std::size_t count) {
    if (!options_.lineTime) {
        radio_.Receive(data, count);
        return SendReplies();
    }
    // At 9600 baud each byte ends one byte time after the one before; the radio acts on each as
    // it completes, so replies start only after the frame that caused them.
    auto arrival = Clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        arrival += kByteTime;
        SleepUntil(arrival);
        radio_.Receive(data + i, 1);
        if (radio_.PendingReplyBytes() > 0) {
            if (!SendReplies()) {
                return false;
            }
            arrival = Clock::now();
        }
    }
    return SendReplies();
}

bool Simulator::SendReplies() {
    // Saved before the last acknowledgement leaves, so a finished write has always been stored.
    SaveAfterWrite();
    std::vector<std::uint8_t> replies(radio_.PendingReplyBytes());
    radio_.TakeReplies(replies.data(), replies.size());
    if (!options_.lineTime) {
        return WriteAll(
            fd_, std::string_view(reinterpret_cast<const char*>(replies.data()), replies.size()));
    }
    auto next = Clock::now();
    for (std::uint8_t byte : replies) {
        next += kByteTime;
        SleepUntil(next);
        if (!WriteAll(fd_, std::string_view(reinterpret_cast<const char*>(&byte), 1))) {
            return false;
        }
    }
    return true;
}

void Simulator::SaveAfterWrite() {
    if (radio_.CompletedWrites() == savedWrites_) {
        return;
    }
    savedWrites_ = radio_.CompletedWrites();
    if (!options_.saveFile.empty()) {
        if (const Status saved = SavePlanFile(options_.saveFile, radio_.Image()); !saved) {
            std::fprintf(stderr, "rk350-radiosim: %s\n", saved.error().c_str());
        }
    }
}

// Clears the line's exclusive flag once the transfer of the PC that set it has ended, or once that
// PC has been quiet as long as ends an exchange: it is done or gone (killed without closing its
// port). Taken early, that costs a PC still waiting on its line only the exclusivity.
void Simulator::ReleaseFinishedLine() {
    const int transfers = radio_.CompletedWrites() + radio_.CompletedReads();
    if (!terminal_.IsExclusive()) {
        exclusiveSince_.reset();
        transfersSeen_ = transfers;
        return;
    }
    const auto now = Clock::now();
    if (!exclusiveSince_) {
        exclusiveSince_ = now;
    }
    if (transfers != transfersSeen_ ||
        now - std::max(*exclusiveSince_, lastByte_) >= VirtualRadio::kExchangeTimeout) {
        terminal_.ClearExclusive();
        exclusiveSince_.reset();
        transfersSeen_ = transfers;
    }
}

int Simulator::Run() {
    std::uint8_t buffer[256];
    std::optional<Clock::time_point> stopAt;
    // Set while an exchange may be under way: the time the last byte came.
    std::optional<Clock::time_point> lastByte;
    while (!stopRequested) {
        if (stopAt && Clock::now() >= *stopAt) {
            break;
        }
        if (lastByte && Clock::now() - *lastByte >= VirtualRadio::kExchangeTimeout) {
            radio_.EndExchange();
            lastByte.reset();
        }
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = poll(&waiting, 1, 50);
        ReleaseFinishedLine();
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::fprintf(stderr, "rk350-radiosim: poll: %s\n", std::strerror(errno));
            return 1;
        }
        if (ready == 0 || (waiting.revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t count = read(fd_, buffer, sizeof buffer);
        if (count <= 0) {
            continue;
        }
        lastByte = Clock::now();
        lastByte_ = *lastByte;
        if (!Answer(buffer, static_cast<std::size_t>(count))) {
            std::fprintf(stderr, "rk350-radiosim: write: %s\n", std::strerror(errno));
            return 1;
        }
        if (options_.once && !stopAt && radio_.CompletedWrites() + radio_.CompletedReads() > 0) {
            stopAt = Clock::now() + kLinger;
        }
    }
    return 0;
}

// The fault FILE names now: its text without the line end, as --fault takes it; none for a
// missing or empty file. A fault it does not name is reported and taken as none.
RadioFault FaultFromFile(const std::string& path) {
    const Result<std::string> text = ReadWholeFile(path, 256);
    if (!text) {
        return {};
    }
    std::string mode = text.value();
    while (!mode.empty() && (mode.back() == '\n' || mode.back() == '\r')) {
        mode.pop_back();
    }
    if (mode.empty()) {
        return {};
    }
    const std::optional<RadioFault> fault = ParseRadioFault(mode);
    if (!fault) {
        std::fprintf(stderr, "rk350-radiosim: %s: unknown fault %s\n", path.c_str(),
                     EscapeForMessage(mode).c_str());
        return {};
    }
    return *fault;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Result<SimulatorOptions> parsed = ParseSimulatorOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "rk350-radiosim: %s\n%s", parsed.error().c_str(),
                     SimulatorUsage().c_str());
        return 2;
    }
    const SimulatorOptions& options = parsed.value();
    if (options.help) {
        std::fputs(SimulatorUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionLine("rk350-radiosim").c_str(), stdout);
        return 0;
    }

    MemoryImage image = MemoryImage::NewImage();
    if (!options.imageFile.empty()) {
        const Result<M35Contents> loaded = LoadPlanFile(options.imageFile);
        if (!loaded) {
            std::fprintf(stderr, "rk350-radiosim: %s\n", loaded.error().c_str());
            return 1;
        }
        image = loaded.value().image;
    }
    VirtualRadio radio(image, options.fault);
    if (options.modelByte) {
        radio.SetModelByte(*options.modelByte);
    }
    if (!options.faultFile.empty()) {
        radio.SetFaultSource([&options] { return FaultFromFile(options.faultFile); });
    }

    InstallStopHandlers();
    PseudoTerminal terminal;
    if (const Status created = terminal.Create(options.link); !created) {
        std::fprintf(stderr, "rk350-radiosim: %s\n", created.error().c_str());
        return 1;
    }
    std::printf("%s\n", options.link.c_str());
    std::fflush(stdout);

    Simulator simulator(options, radio, terminal);
    return simulator.Run();
}
