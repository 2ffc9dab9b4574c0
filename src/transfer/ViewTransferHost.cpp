#include "transfer/ViewTransferHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProgressBar>
#include <algorithm>

#include "framework/MessageBox.h"
#include "protocol/SteadyPause.h"
#include "transfer/CTransferDlg.h"

namespace {

MessageButtons BoxButtons(HostButtons buttons) {
    switch (buttons) {
        case HostButtons::OkCancel:
            return MessageButtons::OkCancel;
        case HostButtons::RetryCancel:
            return MessageButtons::RetryCancel;
        case HostButtons::Ok:
            break;
    }
    return MessageButtons::Ok;
}

HostAnswer Answer(MessageResult result) {
    switch (result) {
        case MessageResult::Ok:
            return HostAnswer::Ok;
        case MessageResult::Retry:
            return HostAnswer::Retry;
        default:
            return HostAnswer::Cancel;
    }
}

}  // namespace

ViewTransferHost::ViewTransferHost(CTransferDlg& dialog, QWidget* owner, PauseFunction pause)
    : dialog_(dialog), owner_(owner), pause_(pause ? std::move(pause) : SteadyPause) {}

void ViewTransferHost::Pause(int milliseconds) {
    pause_(milliseconds);
}

void ViewTransferHost::PumpMessages() {
    QCoreApplication::processEvents();
}

bool ViewTransferHost::CancelRequested() {
    return dialog_.CancelRequested();
}

void ViewTransferHost::SetStatusText(const std::string& text) {
    dialog_.SetStatusText(QString::fromStdString(text));
}

void ViewTransferHost::SetProgressRange(int lower, int upper) {
    if (QProgressBar* bar = dialog_.ProgressBar()) {
        bar->setRange(lower, upper);
    }
}

int ViewTransferHost::ProgressPosition() {
    QProgressBar* bar = dialog_.ProgressBar();
    return bar != nullptr ? bar->value() : 0;
}

void ViewTransferHost::SetProgressPosition(int position) {
    if (QProgressBar* bar = dialog_.ProgressBar()) {
        bar->setValue(position);
    }
}

void ViewTransferHost::StepProgress() {
    if (QProgressBar* bar = dialog_.ProgressBar()) {
        bar->setValue(std::min(bar->value() + 1, bar->maximum()));
    }
}

HostAnswer ViewTransferHost::ShowMessage(const std::string& text, HostButtons buttons,
                                         const std::string& detail) {
    MessageBoxRequest request;
    request.text = QString::fromStdString(text);
    request.buttons = BoxButtons(buttons);
    request.icon = MessageIcon::Warning;
    request.detail = QString::fromStdString(detail);
    request.owner = dialog_.Window() != nullptr ? dialog_.Window() : owner_;
    return Answer(ShowMessageBox(request));
}

void ViewTransferHost::CloseProgress() {
    dialog_.DestroyWindow();
}
