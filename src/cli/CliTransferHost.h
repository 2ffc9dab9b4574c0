#pragma once

#include <optional>
#include <string>

#include "cli/CliProgressDisplay.h"
#include "protocol/TransferHost.h"
#include "transfertexts/TransferTexts.h"

// What the command line answers to the transfer's questions.
struct CliAnswers {
    int retries = 0;                   // Retry this often to the communication-error question
    bool acceptModelMismatch = false;  // OK to the radio-type question
};

// The terminal as a transfer host: the status texts and questions verbatim and the progress on
// `display`, questions answered from the options, and a stop signal (StopSignals) as Cancel.
// One host serves one transfer (or one write and its verify) on one thread.
class CliTransferHost : public TransferHost {
public:
    // `display` (not owned) outlives the host.
    CliTransferHost(CliAnswers answers, CliProgressDisplay& display);

    void Pause(int milliseconds) override;
    void PumpMessages() override {}
    bool CancelRequested() override;
    // The stages as lines; the bar shows the count of blocks done.
    void ShowStatus(const TransferStatus& status) override;
    void ShowProgress(int position, ProgressMove move) override;
    TransferAnswer Ask(TransferQuestion question) override;

    // The transfer has ended: its message, when it has one, as lines, then the display closes.
    void Finish(const std::optional<TransferMessage>& message);

private:
    CliAnswers answers_;
    CliProgressDisplay& display_;
    std::optional<TransferStatus> lastStatus_;
};
