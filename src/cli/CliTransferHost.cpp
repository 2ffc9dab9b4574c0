/*
 * Answers a transfer's callbacks from the command-line options and passes its texts and progress
 * to the display. Two things change as it runs: the retries left and the last status shown.
 */
#include "cli/CliTransferHost.h"

#include "platform/StopSignals.h"
#include "protocol/SteadyPause.h"

CliTransferHost::CliTransferHost(CliAnswers answers, CliProgressDisplay& display)
    : answers_(answers), display_(display) {}

void CliTransferHost::Pause(int milliseconds) {
    SteadyPause(milliseconds);
}

bool CliTransferHost::CancelRequested() {
    return StopSignals::Requested();
}

void CliTransferHost::ShowStatus(const TransferStatus& status) {
    // Finished blocks are left to the progress bar, and a status equal to the last one is not
    // printed again.
    if (status.stage == TransferStatus::Stage::BlocksDone || status == lastStatus_) {
        return;
    }
    lastStatus_ = status;
    display_.Line(StatusText(status));
}

void CliTransferHost::ShowProgress(int position, ProgressMove move) {
    display_.Progress(position, 0, kLastProgressPosition, move == ProgressMove::Block);
}

TransferAnswer CliTransferHost::Ask(TransferQuestion question) {
    display_.Line(QuestionText(question));
    // Forgetting the last status lets the same stage be printed again after the question, for
    // instance on a retry.
    lastStatus_.reset();
    switch (question) {
        case TransferQuestion::CommunicationError:
            if (answers_.retries > 0) {
                // The count covers the host's whole life, not one block: with retries = 2 the
                // first two communication errors get Retry and the third gets Cancel.
                --answers_.retries;
                display_.Line("-> Retry");
                return TransferAnswer::Retry;
            }
            break;
        case TransferQuestion::ModelMismatch:
            if (answers_.acceptModelMismatch) {
                display_.Line("-> OK");
                return TransferAnswer::Ok;
            }
            break;
        case TransferQuestion::SendOrderError:
            return TransferAnswer::Ok;
    }
    // Reached by the cases that break: no retries left, or a model mismatch not accepted.
    display_.Line("-> Cancel");
    return TransferAnswer::Cancel;
}

void CliTransferHost::Finish(const std::optional<TransferMessage>& message) {
    if (message) {
        display_.Line(message->text);
        if (!message->detail.empty()) {
            display_.Line(message->detail);
        }
    }
    // Closes the display even when there is no message.
    display_.Close();
}
