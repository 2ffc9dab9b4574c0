#include "cli/CliTransferHost.h"

#include <algorithm>

#include "cli/CliStopSignals.h"
#include "protocol/SteadyPause.h"

CliTransferHost::CliTransferHost(CliAnswers answers, CliProgressDisplay& display)
    : answers_(answers), display_(display) {}

void CliTransferHost::Pause(int milliseconds) {
    SteadyPause(milliseconds);
}

bool CliTransferHost::CancelRequested() {
    return CliStopSignals::Requested();
}

void CliTransferHost::SetStatusText(const std::string& text) {
    if (text == lastStatus_) {
        return;
    }
    lastStatus_ = text;
    display_.Line(text);
}

void CliTransferHost::SetProgressRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void CliTransferHost::SetProgressPosition(int position) {
    position_ = std::clamp(position, lower_, upper_);
    display_.Progress(position_, lower_, upper_, false);
}

void CliTransferHost::StepProgress() {
    position_ = std::min(position_ + 1, upper_);
    display_.Progress(position_, lower_, upper_, true);
}

HostAnswer CliTransferHost::ShowMessage(const std::string& text, HostButtons buttons,
                                        const std::string& detail) {
    display_.Line(text);
    lastMessage_ = text;
    if (!detail.empty()) {
        display_.Line(detail);
        lastMessage_ += " (" + detail + ")";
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
    if (buttons != HostButtons::Ok && answer == HostAnswer::Cancel) {
        declinedQuestion_ = text;
    }
    if (buttons != HostButtons::Ok) {
        display_.Line(answer == HostAnswer::Retry ? "-> Retry"
                      : answer == HostAnswer::Ok  ? "-> OK"
                                                  : "-> Cancel");
    }
    lastStatus_.clear();
    return answer;
}

void CliTransferHost::CloseProgress() {
    display_.Close();
}
