#include "app/HandOverOpener.h"

#include <QApplication>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "app/SingleInstance.h"
#include "transfer/RunningTransfer.h"

namespace {

// Neither a transfer nor a modal dialog tells when it ends: look again after this long.
constexpr int kBusyRetryMs = 200;

}  // namespace

HandOverOpener::HandOverOpener(CLumaretApp& app, SingleInstance& instance)
    : app_(app), instance_(instance) {
    next_.setSingleShot(true);
    connect(&next_, &QTimer::timeout, this, &HandOverOpener::OpenNext);
    connect(&instance_, &SingleInstance::FilesWaiting, this, [this] {
        if (!next_.isActive()) {
            next_.start(0);
        }
    });
}

bool HandOverOpener::Busy() const {
    // Opening asks its own question, and its modal loop may run this timer again.
    return opening_ || RunningTransfer::Active() || QApplication::activeModalWidget() != nullptr;
}

void HandOverOpener::OpenNext() {
    if (!instance_.HasWaitingFiles()) {
        return;
    }
    if (Busy()) {
        next_.start(kBusyRetryMs);
        return;
    }
    opening_ = true;
    app_.OpenDocumentFile(instance_.TakeWaitingFile());
    opening_ = false;
    app_.MainFrame()->raise();
    app_.MainFrame()->activateWindow();
    if (instance_.HasWaitingFiles()) {
        next_.start(0);
    }
}
