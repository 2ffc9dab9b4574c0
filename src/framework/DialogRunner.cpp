/*
 * Sends each dialog to the runner held in one shared pointer, or to the dialog's own exec when
 * none is installed.
 */
#include "framework/DialogRunner.h"

#include <QDialog>

namespace {

DialogRunner* installedRunner = nullptr;

}  // namespace

int RunModal(QDialog& dialog) {
    if (installedRunner != nullptr) {
        return installedRunner->Run(dialog);
    }
    return dialog.exec();
}

DialogRunner* InstallDialogRunner(DialogRunner* runner) {
    DialogRunner* previous = installedRunner;
    installedRunner = runner;
    return previous;
}
