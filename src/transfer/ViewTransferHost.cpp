/*
 * Connects a running transfer to the screen: status and progress go to the dialog, questions and
 * the end message go to warning boxes. Cancelling works by polling: PumpMessages lets the dialog
 * handle the click, and CancelRequested then reads the flag it raised. Finish comes last, since it
 * destroys the dialog's window.
 */
#include "transfer/ViewTransferHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProgressBar>

#include "framework/MessageBox.h"
#include "protocol/SteadyPause.h"
#include "transfer/CTransferDlg.h"

namespace {

MessageButtons ButtonsOf(TransferQuestion question) {
    switch (question) {
        case TransferQuestion::CommunicationError:
            return MessageButtons::RetryCancel;
        case TransferQuestion::ModelMismatch:
            return MessageButtons::OkCancel;
        case TransferQuestion::SendOrderError:
            break;
    }
    return MessageButtons::Ok;
}

MessageResult ShowWarning(const TransferMessage& message, MessageButtons buttons, QWidget* owner) {
    MessageBoxRequest request;
    request.text = QString::fromStdString(message.text);
    request.buttons = buttons;
    request.icon = MessageIcon::Warning;
    request.detail = QString::fromStdString(message.detail);
    request.owner = owner;
    return ShowMessageBox(request);
}

TransferAnswer AnswerOf(MessageResult result) {
    switch (result) {
        case MessageResult::Ok:
            return TransferAnswer::Ok;
        case MessageResult::Retry:
            return TransferAnswer::Retry;
        // Any result other than Ok or Retry counts as Cancel, so an unforeseen one never lets the
        // transfer go on.
        default:
            return TransferAnswer::Cancel;
    }
}

}  // namespace

// An empty `pause` falls back to SteadyPause, so Pause always has a function to call.
ViewTransferHost::ViewTransferHost(CTransferDlg& dialog, QWidget* owner, PauseFunction pause)
    : dialog_(dialog), owner_(owner), pause_(pause ? std::move(pause) : SteadyPause) {}

void ViewTransferHost::Pause(int milliseconds) {
    pause_(milliseconds);
}

void ViewTransferHost::PumpMessages() {
    // User input is handled here too, so other commands can run in the middle of a transfer;
    // RunningTransfer's refusals guard against those that would disturb it.
    QCoreApplication::processEvents();
}

bool ViewTransferHost::CancelRequested() {
    return dialog_.CancelRequested();
}

void ViewTransferHost::ShowStatus(const TransferStatus& status) {
    dialog_.SetStatusText(QString::fromStdString(StatusText(status)));
}

void ViewTransferHost::ShowProgress(int position, ProgressMove) {
    if (QProgressBar* bar = dialog_.ProgressBar()) {
        // The range comes before the value because QProgressBar ignores a value outside its
        // current range.
        bar->setRange(0, kLastProgressPosition);
        bar->setValue(position);
    }
}

TransferAnswer ViewTransferHost::Ask(TransferQuestion question) {
    return AnswerOf(ShowWarning({QuestionText(question), {}}, ButtonsOf(question), BoxOwner()));
}

void ViewTransferHost::Finish(const std::optional<TransferMessage>& message) {
    // The box comes before DestroyWindow so that it can belong to the dialog's window; without a
    // message the window just closes.
    if (message) {
        ShowWarning(*message, MessageButtons::Ok, BoxOwner());
    }
    dialog_.DestroyWindow();
}

QWidget* ViewTransferHost::BoxOwner() const {
    // Falls back to the owner widget when the dialog has no window.
    return dialog_.Window() != nullptr ? dialog_.Window() : owner_;
}
