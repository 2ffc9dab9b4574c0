#include "cli/TransferFailureText.h"

#include "protocol/TransferTexts.h"

namespace {

std::string Reason(const TransferOutcome& outcome, const CliTransferHost& host) {
    if (outcome.kind == TransferOutcomeKind::OpenFailed) {
        return "the port did not open (" + outcome.openFailureReason + ")";
    }
    if (outcome.kind == TransferOutcomeKind::Cancelled) {
        if (host.DeclinedQuestion() == TransferText::kModelMismatch) {
            return "the radio's type does not match the file's (--accept-model-mismatch writes "
                   "all the same)";
        }
        return "the radio did not answer";
    }
    // The engine's own texts start with a blank at times.
    const std::string& message = host.LastMessage();
    return message.substr(std::min(message.find_first_not_of(' '), message.size()));
}

}  // namespace

std::string TransferFailureReason(const TransferOutcome& outcome, CliTransferHost& host) {
    return host.CancelRequested() ? "cancelled" : Reason(outcome, host);
}

std::string TransferFailureText(const std::string& verb, const TransferOutcome& outcome,
                                CliTransferHost& host) {
    if (host.CancelRequested()) {
        return verb + " cancelled";
    }
    return verb + " failed: " + Reason(outcome, host);
}
