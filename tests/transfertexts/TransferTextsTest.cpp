// Each end, question and status of a transfer against the text the user must see, written out in
// the tests' own table of texts.
#include <gtest/gtest.h>

#include <ostream>

#include "support/TransferMessageTexts.h"
#include "transfertexts/TransferTexts.h"

// gtest finds this by argument-dependent lookup to print a message in a failed comparison, so it
// stands outside the unnamed namespace.
void PrintTo(const TransferMessage& message, std::ostream* out) {
    *out << '"' << message.text << "\" / \"" << message.detail << '"';
}

namespace {

// Sets only direction and kind; a case that needs the port's error text fills it in afterwards.
TransferOutcome Ended(TransferDirection direction, TransferOutcomeKind kind) {
    TransferOutcome outcome;
    outcome.direction = direction;
    outcome.kind = kind;
    return outcome;
}

TEST(TransferTextsTest, StatusLineShowsEachStageOrTheCount) {
    using Stage = TransferStatus::Stage;
    EXPECT_EQ(StatusText({Stage::Detecting}), ExpectedText::kDetecting);
    EXPECT_EQ(StatusText({Stage::Waiting}), ExpectedText::kWaiting);
    EXPECT_EQ(StatusText({Stage::Verifying}), "Verifying...");
    // While blocks are moving the line is the bare count, without any words around it.
    EXPECT_EQ(StatusText({Stage::BlocksDone, 1}), "1");
    EXPECT_EQ(StatusText({Stage::BlocksDone, 609}), "609");
}

TEST(TransferTextsTest, EachQuestionHasItsText) {
    EXPECT_EQ(QuestionText(TransferQuestion::CommunicationError),
              ExpectedText::kCommunicationError);
    EXPECT_EQ(QuestionText(TransferQuestion::ModelMismatch), ExpectedText::kModelMismatch);
    EXPECT_EQ(QuestionText(TransferQuestion::SendOrderError), ExpectedText::kSendOrderError);
}

// The outcome's kind alone does not settle the text: a missing acknowledgement gives
// kProgramInterrupt after a write but kReadAckError after a read. Done, no answer, a declined
// mismatch and a cancel must give no message at all, which is not the same as a message with empty
// text.
TEST(TransferTextsTest, EndsWithAMessageAndEndsWithout) {
    using Kind = TransferOutcomeKind;
    constexpr TransferDirection kRead = TransferDirection::Read;
    constexpr TransferDirection kWrite = TransferDirection::Write;
    struct Case {
        const char* name;
        TransferOutcome outcome;
        std::optional<TransferMessage> message;
    };
    TransferOutcome portError = Ended(kWrite, Kind::PortError);
    // The system's own words must come out unchanged as the message's detail, apart from the fixed
    // text.
    portError.portError = "/dev/ttyUSB0: Permission denied";
    const Case cases[] = {
        {"port error", portError,
         TransferMessage{ExpectedText::kOpenFailed, "/dev/ttyUSB0: Permission denied"}},
        {"short reply", Ended(kRead, Kind::ShortReply),
         TransferMessage{ExpectedText::kNotEnoughBytes, ""}},
        {"write not acknowledged", Ended(kWrite, Kind::MissingAcknowledgement),
         TransferMessage{ExpectedText::kProgramInterrupt, ""}},
        {"read not acknowledged", Ended(kRead, Kind::MissingAcknowledgement),
         TransferMessage{ExpectedText::kReadAckError, ""}},
        {"read done", Ended(kRead, Kind::Done), std::nullopt},
        {"write done", Ended(kWrite, Kind::Done), std::nullopt},
        {"no answer", Ended(kRead, Kind::NoAnswer), std::nullopt},
        {"mismatch declined", Ended(kWrite, Kind::ModelMismatchDeclined), std::nullopt},
        {"cancelled", Ended(kWrite, Kind::Cancelled), std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, since every row fails on the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EndMessage(c.outcome), c.message);
    }
}

// The verdict is a fixed opening sentence followed by the text for the way the read ended. A short
// reply, for example, gives "Verify could not read the radio back. not received enough  byte". No
// answer needs a text here, although the same end of a plain transfer has none.
TEST(TransferTextsTest, FailedReadBackSaysHowTheReadEnded) {
    // The blank at the end separates the two sentences; the expected texts are appended directly.
    const std::string couldNot = "Verify could not read the radio back. ";
    struct Case {
        const char* name;
        TransferOutcomeKind end;
        TransferMessage verdict;
    };
    const Case cases[] = {
        {"port error",
         TransferOutcomeKind::PortError,
         {couldNot + ExpectedText::kOpenFailed, "/dev/ttyUSB0: Device or resource busy"}},
        {"no answer",
         TransferOutcomeKind::NoAnswer,
         {couldNot + ExpectedText::kCommunicationError, ""}},
        {"short reply",
         TransferOutcomeKind::ShortReply,
         {couldNot + ExpectedText::kNotEnoughBytes, ""}},
        {"not acknowledged",
         TransferOutcomeKind::MissingAcknowledgement,
         {couldNot + ExpectedText::kReadAckError, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerifyOutcome verify;
        verify.kind = VerifyOutcomeKind::ReadFailed;
        verify.readBackEnd = Ended(TransferDirection::Read, c.end);
        // Set for every row, not just the port error: the other three expect an empty detail, so
        // they also check that this text is left out when the port was not the cause.
        verify.readBackEnd.portError = "/dev/ttyUSB0: Device or resource busy";
        EXPECT_EQ(VerifyMessage(verify), c.verdict);
    }
    // A cancelled verify is the one end here without a message; its readBackEnd keeps its default
    // value.
    VerifyOutcome cancelled;
    cancelled.kind = VerifyOutcomeKind::Cancelled;
    EXPECT_EQ(VerifyMessage(cancelled), std::nullopt);
}

}  // namespace
