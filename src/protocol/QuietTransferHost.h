#pragma once

#include <functional>
#include <utility>

#include "protocol/SteadyPause.h"
#include "protocol/TransferHost.h"

// A host that shows nothing and answers Cancel: for a probe that only wants to know whether a
// radio is there. Pauses are real, on the steady clock.
class QuietTransferHost : public TransferHost {
public:
    explicit QuietTransferHost(std::function<bool()> cancelled = [] { return false; })
        : cancelled_(std::move(cancelled)) {}

    void Pause(int milliseconds) override { SteadyPause(milliseconds); }
    void PumpMessages() override {}
    bool CancelRequested() override { return cancelled_(); }
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    int ProgressPosition() override { return 0; }
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
    HostAnswer ShowMessage(const std::string&, HostButtons, const std::string&) override {
        return HostAnswer::Cancel;
    }
    void CloseProgress() override {}

private:
    std::function<bool()> cancelled_;
};
