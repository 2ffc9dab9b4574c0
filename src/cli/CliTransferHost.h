#pragma once

#include <string>

#include "cli/CliProgressDisplay.h"
#include "protocol/TransferHost.h"

// What the command line answers to the transfer's questions.
struct CliAnswers {
    int retries = 0;                   // Retry this often to the communication-error question
    bool acceptModelMismatch = false;  // OK to the radio-type question
};

// The terminal as a transfer host: the status texts and messages verbatim and the progress on
// `display`, questions answered from the options, and a stop signal (CliStopSignals) as Cancel.
// One host serves one transfer (or one write and its verify) on one thread.
class CliTransferHost : public TransferHost {
public:
    // `display` (not owned) outlives the host.
    CliTransferHost(CliAnswers answers, CliProgressDisplay& display);

    void Pause(int milliseconds) override;
    void PumpMessages() override {}
    bool CancelRequested() override;
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    int ProgressPosition() override { return position_; }
    void SetProgressPosition(int position) override;
    // A block's step; the bar shows the count, so ShowProgressCount adds nothing.
    void StepProgress() override;
    void ShowProgressCount(int) override {}
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override;
    void CloseProgress() override;

    // The last question the options answered Cancel to (empty when none), and the last message
    // shown with its detail in brackets: what ended a transfer that failed.
    const std::string& DeclinedQuestion() const { return declinedQuestion_; }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    CliAnswers answers_;
    CliProgressDisplay& display_;
    int lower_ = 0;
    int upper_ = 16;
    int position_ = 0;
    std::string lastStatus_;
    std::string declinedQuestion_;
    std::string lastMessage_;
};
