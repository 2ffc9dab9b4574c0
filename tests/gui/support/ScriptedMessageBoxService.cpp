/*
 * Answers message boxes from a queue of steps that Expect, Answer and ExpectTicked fill and Show
 * uses up one per box. The service that was installed before is kept and put back by the
 * destructor.
 */
#include "ScriptedMessageBoxService.h"

#include <gtest/gtest.h>

#include <QStringList>

ScriptedMessageBoxService::ScriptedMessageBoxService()
    : previous_(InstallMessageBoxService(this)) {}

ScriptedMessageBoxService::~ScriptedMessageBoxService() {
    InstallMessageBoxService(previous_);
}

void ScriptedMessageBoxService::Expect(const QString& text, MessageResult answer) {
    script_.push_back(Step{text, answer});
}

void ScriptedMessageBoxService::Answer(MessageResult answer) {
    // With no text in the step, Show skips the comparison.
    script_.push_back(Step{std::nullopt, answer});
}

void ScriptedMessageBoxService::ExpectTicked(const QString& text, MessageResult answer) {
    script_.push_back(Step{text, answer, true});
}

QStringList ScriptedMessageBoxService::Texts() const {
    QStringList texts;
    for (const MessageBoxRequest& request : requests_) {
        texts.append(request.text);
    }
    return texts;
}

void ScriptedMessageBoxService::Clear() {
    // Unused answers are dropped too, so AllAnswered has to be checked before this call.
    script_.clear();
    requests_.clear();
    ticked_.clear();
}

MessageResult ScriptedMessageBoxService::Show(const MessageBoxRequest& request) {
    // Recorded before the script is consulted, so an unexpected box also appears in Texts.
    requests_.append(request);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.text.toStdString() << "\"";
        return request.buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
    }
    const Step step = script_.front();
    script_.pop_front();
    if (step.text.has_value()) {
        EXPECT_EQ(step.text->toStdString(), request.text.toStdString());
    }
    if (step.tick) {
        EXPECT_FALSE(request.choice.isEmpty()) << "the box offers no check box to tick";
        if (request.choiceChanged) {
            // Calls the box's own handler as a tick would and keeps the texts it returns.
            ticked_.append(request.choiceChanged(true));
        }
    }
    return step.answer;
}
