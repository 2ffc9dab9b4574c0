#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "protocol/TransferHost.h"
#include "virtualradio/VirtualClock.h"

// A TransferHost for tests: pauses advance the virtual clock, questions are answered from a
// queue (Cancel once it is empty), and everything the transfer shows is recorded.
class ScriptedTransferHost : public TransferHost {
public:
    struct Message {
        std::string text;
        HostButtons buttons;
        std::string detail;
        VirtualClock::Duration at;  // when it was shown
        int pumpsBefore;            // passes made before it was shown
    };

    explicit ScriptedTransferHost(VirtualClock& clock) : clock_(clock) {}

    std::deque<HostAnswer> answers;
    // Called on every pass; may set `cancel`.
    std::function<void(int pass)> onPump;
    bool cancel = false;

    std::vector<Message> messages;
    std::vector<std::string> statusTexts;
    int pumps = 0;
    // The passes as they came: "P" for each PumpMessages, "C" for each look at Cancel.
    std::string passes;
    int closes = 0;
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
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetProgressRange(int from, int to) override {
        lower = from;
        upper = to;
    }
    int ProgressPosition() override { return position; }
    void SetProgressPosition(int value) override { position = value; }
    void StepProgress() override { position = position < upper ? position + 1 : upper; }
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override {
        messages.push_back({text, buttons, detail, clock_.Now(), pumps});
        if (buttons == HostButtons::Ok) {
            return HostAnswer::Ok;
        }
        if (answers.empty()) {
            return HostAnswer::Cancel;
        }
        const HostAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CloseProgress() override { ++closes; }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const Message& message : messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

private:
    VirtualClock& clock_;
};
