/*
 * Turns what a transfer reports (a status, a question, its end or a verify's end) into the words
 * shown to the user. The fixed texts are constants, and the functions choose among them by enum
 * value, so they share no state and can be called in any order. A verify whose read-back failed
 * reuses the text of that read's own end with a sentence put before it. A verify that found
 * differences builds its text from their count and the first address, which is also named as a
 * channel or as settings.
 */
#include "transfertexts/TransferTexts.h"

#include <cstdio>

#include "image/ChannelRow.h"

namespace {

// "\uFF0C" is the full-width comma; the leading blanks and the two blanks in "enough  byte"
// belong to the texts.
constexpr const char* kOpenFailed =
    "Could not Open the Port,Please check whether the Port are occupied or the device are ok";
constexpr const char* kDetecting = "Now are detecting Communication Port,Please wait...";
constexpr const char* kWaiting = "Waiting the response from radio....";
constexpr const char* kCommunicationError =
    "Communication Error\uFF0CPlease check all the connections and the radio power";
constexpr const char* kModelMismatch =
    " Radio Type are not match for your setting\uFF0CIf you want continue,push ok button";
constexpr const char* kSendOrderError = " Error in the Send Order";
constexpr const char* kProgramInterrupt =
    " Program Interrupt\uFF0CPlease reset the radio and try again";
constexpr const char* kNotEnoughBytes = "not received enough  byte";
constexpr const char* kReadAckError = "Error had happen,please try again";

constexpr const char* kVerifying = "Verifying...";
constexpr const char* kVerified = "Verified: the radio holds what was written.";
constexpr const char* kCouldNotReadBack = "Verify could not read the radio back.";

// "channel Pr" or "channel N" for the row that shows `address`, or what else holds it.
std::string PlaceOf(std::size_t address) {
    int record = -1;
    // Settings are tested first, so the name-slot test below sees just the addresses under
    // kSettingsBase and has no upper bound of its own.
    if (address >= kSettingsBase) {
        return "settings";
    }
    if (address < static_cast<std::size_t>(kRecordCount) * kRecordSize) {
        record = static_cast<int>(address / kRecordSize);
    } else if (address >= kNameSlotBase) {
        // Integer division maps any byte of a slot to its record: with a 12-byte slot, offsets 24
        // to 35 would all give 2.
        record = static_cast<int>((address - kNameSlotBase) / kNameSlotSize);
    }
    // Still -1 when the address lies between the end of the records and the first name slot.
    if (record < 0) {
        return "no channel";
    }
    std::string label = ChannelRowLabel(record);
    // Row labels may be padded on the left, and the blanks would otherwise show after "channel".
    label.erase(0, label.find_first_not_of(' '));
    return "channel " + label;
}

std::string VerifyFailedText(const ImageDifference& difference) {
    char address[8];
    // At least four upper-case hex digits, so 0x81B is printed as 081B; snprintf cuts anything
    // longer than the seven characters that fit.
    std::snprintf(address, sizeof address, "%04zX", difference.firstAddress);
    return "Verify failed: " + std::to_string(difference.count) + " bytes differ, first at 0x" +
           address + " (" + PlaceOf(difference.firstAddress) + ")";
}

// How a failed read-back ended, as the verdict says after kCouldNotReadBack: the read's own
// message, or the question that was declined.
TransferMessage ReadBackFailure(const TransferOutcome& read) {
    // The read's own message wins and keeps its detail. An end without one takes the
    // communication-error text with an empty detail.
    if (std::optional<TransferMessage> message = EndMessage(read)) {
        return *message;
    }
    return {QuestionText(TransferQuestion::CommunicationError), {}};
}

}  // namespace

std::string StatusText(const TransferStatus& status) {
    switch (status.stage) {
        case TransferStatus::Stage::Detecting:
            return kDetecting;
        case TransferStatus::Stage::Waiting:
            return kWaiting;
        case TransferStatus::Stage::Verifying:
            return kVerifying;
        // Has no fixed text: leaving the switch gives the bare number, so 37 blocks done reads
        // "37".
        case TransferStatus::Stage::BlocksDone:
            break;
    }
    return std::to_string(status.blocksDone);
}

const char* QuestionText(TransferQuestion question) {
    switch (question) {
        case TransferQuestion::CommunicationError:
            return kCommunicationError;
        case TransferQuestion::ModelMismatch:
            return kModelMismatch;
        case TransferQuestion::SendOrderError:
            break;
    }
    return kSendOrderError;
}

TransferMessage PortErrorMessage(const std::string& reason) {
    return {kOpenFailed, reason};
}

std::optional<TransferMessage> EndMessage(const TransferOutcome& outcome) {
    switch (outcome.kind) {
        case TransferOutcomeKind::PortError:
            return PortErrorMessage(outcome.portError);
        case TransferOutcomeKind::ShortReply:
            return TransferMessage{kNotEnoughBytes, {}};
        case TransferOutcomeKind::MissingAcknowledgement:
            // One outcome, two texts: a write that lost its acknowledgement asks for a radio
            // reset, a read just asks to try again.
            return TransferMessage{
                outcome.direction == TransferDirection::Write ? kProgramInterrupt : kReadAckError,
                {}};
        // These ends are listed by name and there is no default, so a compiler that warns about
        // unhandled enumerators will point here when a kind is added.
        case TransferOutcomeKind::Done:
        case TransferOutcomeKind::NoAnswer:
        case TransferOutcomeKind::ModelMismatchDeclined:
        case TransferOutcomeKind::Cancelled:
            break;
    }
    return std::nullopt;
}

std::optional<TransferMessage> VerifyMessage(const VerifyOutcome& verify) {
    switch (verify.kind) {
        case VerifyOutcomeKind::Verified:
            return TransferMessage{kVerified, {}};
        case VerifyOutcomeKind::Differs:
            return TransferMessage{VerifyFailedText(verify.difference), {}};
        case VerifyOutcomeKind::ReadFailed: {
            TransferMessage failure = ReadBackFailure(verify.readBackEnd);
            // Only the text gets the prefix; the detail, such as a port's reason, passes through.
            // A short reply reads "Verify could not read the radio back. not received enough
            // byte".
            failure.text = std::string(kCouldNotReadBack) + " " + failure.text;
            return failure;
        }
        case VerifyOutcomeKind::Cancelled:
            break;
    }
    return std::nullopt;
}
