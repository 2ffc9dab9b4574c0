#pragma once

#include <deque>
#include <functional>

#include "framework/DialogRunner.h"

// Works each modal dialog with the next queued script instead of a modal loop: the script sees
// the dialog shown and closes it (accept, reject or its OK handler). Installed for its lifetime.
class ScriptedDialogRunner : public DialogRunner {
public:
    using Script = std::function<void(QDialog&)>;

    ScriptedDialogRunner();
    ~ScriptedDialogRunner() override;
    ScriptedDialogRunner(const ScriptedDialogRunner&) = delete;
    ScriptedDialogRunner& operator=(const ScriptedDialogRunner&) = delete;

    void Queue(Script script) { scripts_.push_back(std::move(script)); }
    bool AllRun() const { return scripts_.empty(); }

    int Run(QDialog& dialog) override;

private:
    std::deque<Script> scripts_;
    DialogRunner* previous_;
};
