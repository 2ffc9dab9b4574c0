#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "protocol/TransferHost.h"
#include "virtualradio/VirtualClock.h"

// A TransferHost for tests: pauses advance the virtual clock, questions are answered from a
// queue (Cancel once it is empty; the resend notice always OK), and everything the transfer
// reports is recorded.
class ScriptedTransferHost : public TransferHost {
public:
    struct Asked {
        TransferQuestion question;
        VirtualClock::Duration at;  // when it was asked
        int pumpsBefore;            // passes made before it was asked
    };

    explicit ScriptedTransferHost(VirtualClock& clock) : clock_(clock) {}

    std::deque<TransferAnswer> answers;
    // Called on every pass; may set `cancel`.
    std::function<void(int pass)> onPump;
    bool cancel = false;

    std::vector<Asked> asked;
    std::vector<TransferStatus> statuses;
    int pumps = 0;
    // The passes as they came: "P" for each PumpMessages, "C" for each look at Cancel.
    std::string passes;
    // The bar: its range once a position was reported (0..16 as the dialog opens it before).
    int lower = 0;
    int upper = 16;
    int position = 0;
    VirtualClock::Duration paused{0};

    void Pause(int milliseconds) override {
        clock_.Advance(std::chrono::milliseconds(milliseconds));
        paused += std::chrono::milliseconds(milliseconds);
    }
    void PumpMessages() override {
        ++pumps;
        passes += 'P';
        if (onPump) {
            onPump(pumps);
        }
    }
    bool CancelRequested() override {
        passes += 'C';
        return cancel;
    }
    void ShowStatus(const TransferStatus& status) override { statuses.push_back(status); }
    void ShowProgress(int value, ProgressMove) override {
        lower = 0;
        upper = kLastProgressPosition;
        position = value;
    }
    TransferAnswer Ask(TransferQuestion question) override {
        asked.push_back({question, clock_.Now(), pumps});
        if (question == TransferQuestion::SendOrderError) {
            return TransferAnswer::Ok;
        }
        if (answers.empty()) {
            return TransferAnswer::Cancel;
        }
        const TransferAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<TransferQuestion> Questions() const {
        std::vector<TransferQuestion> questions;
        for (const Asked& one : asked) {
            questions.push_back(one.question);
        }
        return questions;
    }

private:
    VirtualClock& clock_;
};
