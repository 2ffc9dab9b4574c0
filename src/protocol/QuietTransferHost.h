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
    void ShowStatus(const TransferStatus&) override {}
    void ShowProgress(int, ProgressMove) override {}
    TransferAnswer Ask(TransferQuestion) override { return TransferAnswer::Cancel; }

private:
    std::function<bool()> cancelled_;
};
