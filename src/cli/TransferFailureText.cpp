/*
 * Turns the way a transfer ended into words for the command line. Kinds with a wording of their
 * own return from the switch; the others fall through to the message the transfer texts give for
 * that end.
 */
#include "cli/TransferFailureText.h"

#include <algorithm>

#include "transfertexts/TransferTexts.h"

std::string TransferFailureReason(const TransferOutcome& outcome) {
    switch (outcome.kind) {
        case TransferOutcomeKind::Cancelled:
            return "cancelled";
        case TransferOutcomeKind::PortError:
            return "the port did not open (" + outcome.portError + ")";
        case TransferOutcomeKind::NoAnswer:
            return "the radio did not answer";
        case TransferOutcomeKind::ModelMismatchDeclined:
            return "the radio's type does not match the file's (--accept-model-mismatch writes "
                   "all the same)";
        case TransferOutcomeKind::Done:
        case TransferOutcomeKind::ShortReply:
        case TransferOutcomeKind::MissingAcknowledgement:
            break;
    }
    // The message of the end, without the leading blank some of them have.
    const std::string message = EndMessage(outcome).value_or(TransferMessage{}).text;
    // For an empty or all-blank message find_first_not_of gives npos, which substr would answer
    // with an exception; the minimum turns it into the size, and the result is an empty string.
    return message.substr(std::min(message.find_first_not_of(' '), message.size()));
}

std::string TransferFailureText(const std::string& verb, const TransferOutcome& outcome) {
    if (outcome.kind == TransferOutcomeKind::Cancelled) {
        return verb + " cancelled";
    }
    return verb + " failed: " + TransferFailureReason(outcome);
}
