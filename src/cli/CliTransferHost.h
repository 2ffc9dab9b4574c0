#pragma once

#include <cstdio>
#include <string>

#include "radiolink/TransferHost.h"

// What the command line answers to the transfer's questions.
struct CliAnswers {
    int retries = 0;                   // Retry this often to the communication-error question
    bool acceptModelMismatch = false;  // OK to the radio-type question
};

// The terminal as a transfer host: progress on standard error (a bar on a terminal, plain lines
// otherwise), the status texts and messages verbatim, questions answered from the options, and
// Ctrl+C as Cancel.
class CliTransferHost : public TransferHost {
public:
    CliTransferHost(CliAnswers answers, std::FILE* out);
    ~CliTransferHost() override;
    CliTransferHost(const CliTransferHost&) = delete;
    CliTransferHost& operator=(const CliTransferHost&) = delete;

    void Pause(int milliseconds) override;
    void PumpMessages() override {}
    bool CancelRequested() override;
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    int ProgressPosition() override { return position_; }
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    // Draws the bar on a terminal, else a "position/upper" line at each tenth of the way.
    void ShowProgressCount(int position) override;
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override;
    void CloseProgress() override;

private:
    void DrawBar();
    void EndBarLine();

    CliAnswers answers_;
    std::FILE* out_;
    bool terminal_;
    bool barShown_ = false;
    int lower_ = 0;
    int upper_ = 16;
    int position_ = 0;
    int lastPlainTenth_ = -1;
    std::string lastStatus_;
};
