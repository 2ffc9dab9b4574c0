/*
 * Lets queued scripts work the dialogs: the constructor installs this runner and keeps the one it
 * displaced, which the destructor puts back.
 */
#include "ScriptedDialogRunner.h"

#include <gtest/gtest.h>

#include <QDialog>

ScriptedDialogRunner::ScriptedDialogRunner() : previous_(InstallDialogRunner(this)) {}

ScriptedDialogRunner::~ScriptedDialogRunner() {
    InstallDialogRunner(previous_);
}

int ScriptedDialogRunner::Run(QDialog& dialog) {
    EXPECT_FALSE(scripts_.empty()) << "unexpected dialog " << dialog.windowTitle().toStdString();
    if (scripts_.empty()) {
        dialog.reject();
    } else {
        // Taken off the queue before it runs, so a script that opens another dialog gets the next
        // one.
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        dialog.show();
        script(dialog);
    }
    return dialog.result();
}
