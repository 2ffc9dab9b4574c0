#include "cli/CliTransferHost.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "radiolink/SteadyPause.h"

namespace {

// Ctrl+C, a terminal hang-up and a polite kill all end the transfer through its cancel exit, so the
// port is closed (and its exclusive flag cleared) on the way out.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t interrupted = 0;
struct sigaction previousActions[std::size(kStopSignals)]{};

void OnInterrupt(int) {
    interrupted = 1;
}

}  // namespace

CliTransferHost::CliTransferHost(CliAnswers answers, std::FILE* out)
    : answers_(answers), out_(out), terminal_(isatty(fileno(out)) != 0) {
    interrupted = 0;
    // The first stop signal cancels at the transfer's next pass; a second one ends the program.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &action, &previousActions[i]);
    }
}

CliTransferHost::~CliTransferHost() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &previousActions[i], nullptr);
    }
}

void CliTransferHost::Pause(int milliseconds) {
    SteadyPause(milliseconds);
}

bool CliTransferHost::CancelRequested() {
    return interrupted != 0;
}

void CliTransferHost::ShowProgressCount(int) {
    if (terminal_) {
        DrawBar();
        return;
    }
    const int span = std::max(1, upper_ - lower_);
    const int tenth = (position_ - lower_) * 10 / span;
    if (tenth != lastPlainTenth_) {
        lastPlainTenth_ = tenth;
        std::fprintf(out_, "%d/%d\n", position_, upper_);
    }
}

void CliTransferHost::SetStatusText(const std::string& text) {
    if (text == lastStatus_) {
        return;
    }
    lastStatus_ = text;
    EndBarLine();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void CliTransferHost::SetProgressRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void CliTransferHost::SetProgressPosition(int position) {
    position_ = std::clamp(position, lower_, upper_);
    if (terminal_ && barShown_) {
        DrawBar();
    }
}

void CliTransferHost::StepProgress() {
    position_ = std::min(position_ + 1, upper_);
}

void CliTransferHost::DrawBar() {
    constexpr int kWidth = 40;
    const int span = std::max(1, upper_ - lower_);
    const int filled = (position_ - lower_) * kWidth / span;
    std::fprintf(
        out_, "\r[%s%s] %3d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
        std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), position_, upper_);
    std::fflush(out_);
    barShown_ = true;
}

void CliTransferHost::EndBarLine() {
    if (barShown_) {
        std::fputc('\n', out_);
        barShown_ = false;
    }
}

HostAnswer CliTransferHost::ShowMessage(const std::string& text, HostButtons buttons,
                                        const std::string& detail) {
    EndBarLine();
    std::fprintf(out_, "%s\n", text.c_str());
    if (!detail.empty()) {
        std::fprintf(out_, "%s\n", detail.c_str());
    }
    HostAnswer answer = HostAnswer::Ok;
    if (buttons == HostButtons::RetryCancel) {
        answer = answers_.retries > 0 ? HostAnswer::Retry : HostAnswer::Cancel;
        if (answer == HostAnswer::Retry) {
            --answers_.retries;
        }
    } else if (buttons == HostButtons::OkCancel) {
        answer = answers_.acceptModelMismatch ? HostAnswer::Ok : HostAnswer::Cancel;
    }
    if (buttons != HostButtons::Ok) {
        std::fprintf(out_, "-> %s\n",
                     answer == HostAnswer::Retry ? "Retry"
                     : answer == HostAnswer::Ok  ? "OK"
                                                 : "Cancel");
    }
    std::fflush(out_);
    lastStatus_.clear();
    return answer;
}

void CliTransferHost::CloseProgress() {
    EndBarLine();
    std::fflush(out_);
}
