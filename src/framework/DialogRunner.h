#pragma once

class QDialog;

// Every modal settings dialog runs through RunModal, so tests can install a runner that works the
// dialog's controls and closes it without entering a modal loop.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Runs `dialog` until it is closed; returns QDialog::Accepted or QDialog::Rejected.
    virtual int Run(QDialog& dialog) = 0;
};

// Runs `dialog` through the installed runner (by default QDialog::exec).
int RunModal(QDialog& dialog);

// Installs `runner` (not owned) for every later dialog; nullptr restores the default. Returns the
// previous one.
DialogRunner* InstallDialogRunner(DialogRunner* runner);
