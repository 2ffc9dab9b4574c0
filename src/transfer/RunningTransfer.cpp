/*
 * Keeps in two file-wide variables whether a transfer runs and for which document; the constructor
 * sets them, the destructor clears them and the static queries read them.
 */
#include "transfer/RunningTransfer.h"

#include "framework/CMDIFrameWnd.h"

namespace {

const CDocument* runningDocument = nullptr;
bool running = false;

}  // namespace

RunningTransfer::RunningTransfer(const CDocument* document) {
    runningDocument = document;
    running = true;
}

RunningTransfer::~RunningTransfer() {
    runningDocument = nullptr;
    running = false;
}

bool RunningTransfer::Active() {
    return running;
}

bool RunningTransfer::RunsFor(const CDocument* document) {
    // Testing running as well keeps a null document from matching the idle state.
    return running && document == runningDocument;
}

QString RunningTransfer::RefusalText() {
    return QStringLiteral("A transfer is running: wait for it to end or press Cancel.");
}

bool RunningTransfer::Refuse(QWidget* where) {
    if (!running) {
        return false;
    }
    if (CMDIFrameWnd* frame = MainFrameOf(where)) {
        frame->SetMessageText(RefusalText());
    }
    return true;
}

bool RunningTransfer::RefuseFor(const CDocument* document, QWidget* where) {
    // For another document's transfer Refuse is not reached, so no text is shown.
    return RunsFor(document) && Refuse(where);
}
