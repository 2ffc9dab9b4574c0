#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "framework/MessageBox.h"

// Stands in for the message boxes while it lives: records every request and answers from a
// script. A box the script did not expect fails the test (and is answered Cancel, or Ok where that
// is the only button), so no test ever waits on a modal loop.
class ScriptedMessageBoxService : public MessageBoxService {
public:
    ScriptedMessageBoxService();
    ~ScriptedMessageBoxService() override;

    // The next box must show `text`; it is answered `answer`.
    void Expect(const QString& text, MessageResult answer);
    // The next box, whatever it shows, is answered `answer`.
    void Answer(MessageResult answer);
    // The next box must show `text` and offer a check box; the check box is ticked, and the box
    // answered `answer`.
    void ExpectTicked(const QString& text, MessageResult answer);

    // Every box shown so far, in order.
    const QList<MessageBoxRequest>& Requests() const { return requests_; }
    QStringList Texts() const;
    // What the boxes showed once their check box was ticked, in order.
    const QList<MessageBoxTexts>& TickedTexts() const { return ticked_; }
    // Whether every scripted answer has been used.
    bool AllAnswered() const { return script_.empty(); }
    void Clear();

    MessageResult Show(const MessageBoxRequest& request) override;

private:
    struct Step {
        std::optional<QString> text;
        MessageResult answer;
        bool tick = false;
    };
    std::deque<Step> script_;
    QList<MessageBoxRequest> requests_;
    QList<MessageBoxTexts> ticked_;
    MessageBoxService* previous_;
};
