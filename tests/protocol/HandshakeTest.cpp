// The handshake's failure table: each row's question, end, and the port closed after.
#include "TransferFixture.h"

namespace {

using std::chrono::milliseconds;
using Questions = std::vector<TransferQuestion>;
constexpr TransferQuestion kCommunicationError = TransferQuestion::CommunicationError;
constexpr TransferQuestion kModelMismatch = TransferQuestion::ModelMismatch;
constexpr TransferQuestion kSendOrderError = TransferQuestion::SendOrderError;

// Replaces the radio's n-th batch of replies (counted from 1) with `bytes`.
auto ReplaceBatch(int n, std::vector<std::uint8_t> bytes) {
    // The counter is captured by value and starts at 0, so each call of ReplaceBatch gives a
    // shaper with its own count. With n = 5 and one byte 0x15, batches 1 to 4 go through as the
    // radio sent them, the fifth becomes 0x15, and later ones are untouched again.
    return [n, bytes, seen = 0](std::vector<std::uint8_t> replies) mutable {
        std::vector<ArrivingByte> arriving;
        // The range expression is evaluated once per batch, so the count goes up by one per batch
        // and not per byte. An empty `bytes` makes the n-th batch arrive as nothing, but it still
        // counts.
        for (std::uint8_t b : ++seen == n ? bytes : replies) {
            arriving.push_back({b, {}});
        }
        return arriving;
    };
}

class HandshakeTest : public TransferFixture {
protected:
    // 0x50 occurs once in the greeting, while 0x02 and 0x52 occur twice in the bytes sent up to
    // the identification request, so counting 0x50 gives one per greeting.
    int Greetings() const { return CountSingleByteWrites(0x50); }
    bool BlocksSent() const { return !BlockHeaders(0x57).empty() || !BlockHeaders(0x52).empty(); }
};

// A port that does not open is no handshake failure: no question is asked, no status is shown, and
// the port's own text is handed on in the outcome.
TEST_F(HandshakeTest, OpenFailureEndsWithThePortsReasonAndSendsNothing) {
    port.FailOpen("/dev/ttyUSB0: No such file or directory");
    const TransferOutcome outcome = Run(TransferDirection::Write);

    EXPECT_EQ(outcome.kind, TransferOutcomeKind::PortError);
    EXPECT_EQ(outcome.direction, TransferDirection::Write);
    EXPECT_EQ(outcome.portError, "/dev/ttyUSB0: No such file or directory");
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(port.OpenCount(), 0);
    EXPECT_TRUE(port.Writes().empty());
    EXPECT_TRUE(host.statuses.empty());
}

TEST_F(HandshakeTest, SilentRadioGets15GreetingsPerQuestionAndRetryGives15More) {
    radio = VirtualRadio(PatternImage(0x40), {RadioFaultKind::Silent});
    // Retry buys a second round of 15 greetings and Cancel ends the transfer after it, which gives
    // the 30 greetings and two questions below.
    host.answers = {TransferAnswer::Retry, TransferAnswer::Cancel};

    const TransferOutcome outcome = Run(TransferDirection::Read);

    EXPECT_EQ(outcome.kind, TransferOutcomeKind::NoAnswer);
    EXPECT_EQ(Greetings(), 30);
    // ASSERT stops the test here if the questions differ, because asked[0] is indexed next and
    // must exist.
    ASSERT_EQ(host.Questions(), (Questions{kCommunicationError, kCommunicationError}));
    // An attempt: 7 + 7 ms of pauses, two reads of 590 ms, 2 ms: about 18 s before the box.
    EXPECT_EQ(host.asked[0].at, 15 * milliseconds(7 + 7 + 590 + 590 + 2));
    EXPECT_EQ(port.Writes().size(), 30u * 7u);  // greetings only, never an identification request
    ExpectPortClosed();
}

// An attempt takes up to two single-byte reads for the acknowledgement. 0x00 then 0x06 therefore
// passes on the first greeting, while 0x00 then 0x15 uses up both reads and costs a second
// greeting.
TEST_F(HandshakeTest, GreetingAcknowledgementMayFollowOneOtherByte) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> answer;  // what the radio sends for the first greeting
        int greetings;                     // greetings until the radio is through
    };
    const Case cases[] = {
        {"ack", {0x06}, 1},
        {"noise then ack", {0x00, 0x06}, 1},
        {"two wrong bytes", {0x00, 0x15}, 2},
        {"wrong byte then nothing", {0x15}, 2},
        {"nothing", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig;
        // Only the first batch is replaced, so a second greeting gets the radio's normal
        // acknowledgement and every row ends in Done.
        rig.port.SetReplyShaper(ReplaceBatch(1, c.answer));

        const TransferOutcome outcome =
            RunTransfer(TransferDirection::Read, "COM1", document, 200, rig.port, rig.host);

        EXPECT_EQ(outcome.kind, TransferOutcomeKind::Done);
        int greetings = 0;
        for (const auto& bytes : rig.port.Writes()) {
            // The whole write is compared, so a 0x50 inside a longer write does not count as a
            // greeting.
            greetings += bytes == std::vector<std::uint8_t>{0x50} ? 1 : 0;
        }
        EXPECT_EQ(greetings, c.greetings);
        // A failed attempt is repeated without a question as long as the round's 15 greetings are
        // not used up.
        EXPECT_TRUE(rig.host.asked.empty());
    }
}

TEST_F(HandshakeTest, GreetingNoiseFaultIsHandled) {
    radio = VirtualRadio(PatternImage(0x40), {RadioFaultKind::GreetingNoise});
    EXPECT_EQ(Run(TransferDirection::Read).kind, TransferOutcomeKind::Done);
    // The noise is absorbed within the first attempt; a second greeting here would mean the
    // attempt had been given up.
    EXPECT_EQ(Greetings(), 1);
}

// A write compares the radio's model byte with the document's. 0xFF from the radio matches any
// document, and a read skips the comparison, so 0x05 against 0x03 raises a question only when
// writing.
TEST_F(HandshakeTest, ModelCheck) {
    struct Case {
        const char* name;
        TransferDirection direction;
        std::uint8_t radioModel;
        std::deque<TransferAnswer> answers;
        TransferOutcomeKind kind;
        int questions;
        int greetings;
    };
    constexpr std::uint8_t kDocumentModel = 0x03;
    const Case cases[] = {
        {"radio 0xFF passes", TransferDirection::Write, 0xFF, {}, TransferOutcomeKind::Done, 0, 1},
        {"equal passes",
         TransferDirection::Write,
         kDocumentModel,
         {},
         TransferOutcomeKind::Done,
         0,
         1},
        {"mismatch OK greets again",
         TransferDirection::Write,
         0x05,
         {TransferAnswer::Ok},
         TransferOutcomeKind::Done,
         1,
         2},
        {"mismatch Cancel",
         TransferDirection::Write,
         0x05,
         {TransferAnswer::Cancel},
         TransferOutcomeKind::ModelMismatchDeclined,
         1,
         1},
        {"no check on a read", TransferDirection::Read, 0x05, {}, TransferOutcomeKind::Done, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig;
        rig.radio.SetModelByte(c.radioModel);
        rig.host.answers = c.answers;
        MemoryImage image = document;
        // The check takes the document's model from this offset. The image is a copy, so the
        // fixture's document stays as it was for the next row.
        image[0x081B] = kDocumentModel;

        const TransferOutcome outcome =
            RunTransfer(c.direction, "COM1", image, 200, rig.port, rig.host);

        EXPECT_EQ(outcome.kind, c.kind);
        // Builds that many copies of the mismatch question; a count of 0 compares with an empty
        // list, so a question of another kind fails the row too.
        EXPECT_EQ(rig.host.Questions(),
                  Questions(static_cast<std::size_t>(c.questions), kModelMismatch));
        int greetings = 0;
        for (const auto& bytes : rig.port.Writes()) {
            greetings += bytes == std::vector<std::uint8_t>{0x50} ? 1 : 0;
        }
        EXPECT_EQ(greetings, c.greetings);
        EXPECT_FALSE(rig.port.IsOpen());
        // Only the row answered with OK fits both conditions; the Cancel row also asks once but
        // ends as ModelMismatchDeclined.
        if (c.questions == 1 && c.kind == TransferOutcomeKind::Done) {
            // 7 passes, the question, 351 passes, then the next attempt's 7.
            EXPECT_EQ(rig.host.asked[0].pumpsBefore, 7);
            EXPECT_EQ(rig.host.pumps, 7 + 351 + 7 + 610 * 21);
        }
    }
}

TEST_F(HandshakeTest, AcceptedMismatchIsNotAskedAgainAfterARetry) {
    radio.SetModelByte(0x05);
    document[0x081B] = 0x03;
    // Batches: ack, id, [question OK] ack, id, wrong confirmation ack, [Retry] ack, id, ack ...
    port.SetReplyShaper(ReplaceBatch(5, {0x15}));
    // The answers are used in order: Ok for the mismatch, Retry for the wrong confirmation byte.
    // If the mismatch were asked again after the Retry, the empty queue would answer Cancel and
    // the outcome would not be Done.
    host.answers = {TransferAnswer::Ok, TransferAnswer::Retry};

    EXPECT_EQ(Run(TransferDirection::Write).kind, TransferOutcomeKind::Done);
    EXPECT_EQ(host.Questions(), (Questions{kModelMismatch, kCommunicationError}));
    EXPECT_EQ(Greetings(), 3);
}

// The model byte is the fifth byte of the reply, at index 4. Four bytes therefore leave a write
// nothing to compare, five are enough, and a read goes on even with none.
TEST_F(HandshakeTest, ShortIdentificationFailsOnlyWhileTheModelIsChecked) {
    struct Case {
        const char* name;
        TransferDirection direction;
        std::size_t replyLength;
        Questions questions;
    };
    const Case cases[] = {
        {"write, 4 bytes", TransferDirection::Write, 4, {kCommunicationError}},
        {"write, 0 bytes", TransferDirection::Write, 0, {kCommunicationError}},
        {"write, 5 bytes", TransferDirection::Write, 5, {}},
        {"read, 0 bytes", TransferDirection::Read, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig;
        rig.radio.SetModelByte(0xFF);
        rig.host.answers = {TransferAnswer::Cancel};
        // 0xFF at index 4 passes against any document model, so the length alone decides the row.
        std::vector<std::uint8_t> identification = {0x49, 0x44, 0x33, 0x35, 0xFF, 0x30, 0, 0};
        identification.resize(c.replyLength);
        // Batch 1 is the greeting's acknowledgement, so batch 2 is the identification.
        rig.port.SetReplyShaper(ReplaceBatch(2, identification));

        const TransferOutcome outcome =
            RunTransfer(c.direction, "COM1", document, 200, rig.port, rig.host);

        EXPECT_EQ(rig.host.Questions(), c.questions);
        EXPECT_EQ(outcome.kind,
                  c.questions.empty() ? TransferOutcomeKind::Done : TransferOutcomeKind::NoAnswer);
        EXPECT_FALSE(rig.port.IsOpen());
    }
}

// Unlike silence, a wrong confirmation byte is not followed by further greetings on its own: the
// question comes after one greeting, 7 passes before it and 601 after. Retry repeats all 608, so
// the second question comes after 1216.
TEST_F(HandshakeTest, WrongConfirmationAcknowledgementWaits601PassesThenAsks) {
    radio = VirtualRadio(PatternImage(0x40), {RadioFaultKind::BadConfirm});
    host.answers = {TransferAnswer::Retry, TransferAnswer::Cancel};

    EXPECT_EQ(Run(TransferDirection::Read).kind, TransferOutcomeKind::NoAnswer);
    ASSERT_EQ(host.Questions(), (Questions{kCommunicationError, kCommunicationError}));
    EXPECT_EQ(host.asked[0].pumpsBefore, 7 + 601);
    EXPECT_EQ(host.asked[1].pumpsBefore, 2 * (7 + 601));
    EXPECT_EQ(Greetings(), 2);  // Retry greets again; never a block
    EXPECT_FALSE(BlocksSent());
    ExpectPortClosed();
}

TEST_F(HandshakeTest, FailingReadsAskTheCommunicationQuestion) {
    struct Case {
        const char* name;
        std::size_t failingReadIndex;  // 0: greeting, 1: identification, 2: confirmation
    };
    const Case cases[] = {{"identification read fails", 1}, {"confirmation read fails", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig;
        std::size_t reads = 0;
        rig.port.SetFailureRule([&](FakePortOperation operation) {
            // The count moves on reads only, since && skips it for other operations. With index 1
            // the first read compares 0 and succeeds, the second compares 1 and fails, and no
            // later read matches again, so the attempt after the Retry goes through.
            return operation == FakePortOperation::Read && reads++ == c.failingReadIndex;
        });
        rig.host.answers = {TransferAnswer::Retry};

        const TransferOutcome outcome =
            RunTransfer(TransferDirection::Read, "COM1", document, 200, rig.port, rig.host);

        EXPECT_EQ(rig.host.Questions(), (Questions{kCommunicationError}));
        EXPECT_EQ(outcome.kind, TransferOutcomeKind::Done);  // after the Retry
        EXPECT_FALSE(rig.port.IsOpen());
    }
}

TEST_F(HandshakeTest, FailingConfirmationWriteIsResentThreeTimesThenAsks) {
    // The confirmation is the PC's tenth write; a failed write is not recorded.
    int failures = 0;
    int allowedFailures = 100;
    // Greeting and identification request take 7 + 2 = 9 writes. The recorded size stays at 9
    // while the confirmation fails, so every resend meets the same condition.
    port.SetFailureRule([&](FakePortOperation operation) {
        if (operation == FakePortOperation::Write && port.Writes().size() == 9 &&
            failures < allowedFailures) {
            ++failures;
            return true;
        }
        return false;
    });
    EXPECT_EQ(Run(TransferDirection::Read).kind, TransferOutcomeKind::NoAnswer);
    // The host answers the resend notice with OK without touching its queue. The communication
    // question then finds the queue empty and gets Cancel, which ends in NoAnswer.
    EXPECT_EQ(host.Questions(),
              (Questions{kSendOrderError, kSendOrderError, kSendOrderError, kCommunicationError}));
    // The first try and three resends.
    EXPECT_EQ(failures, 4);
    ExpectPortClosed();
}

TEST_F(HandshakeTest, ConfirmationGoesThroughOnAResend) {
    int failures = 0;
    port.SetFailureRule([&](FakePortOperation operation) {
        // The failure count is reached only at the tenth write: it fails at 0 and 1 and succeeds
        // at 2. The tenth write is then recorded, the size leaves 9, and the rule no longer
        // applies.
        return operation == FakePortOperation::Write && port.Writes().size() == 9 && failures++ < 2;
    });
    EXPECT_EQ(Run(TransferDirection::Read).kind, TransferOutcomeKind::Done);
    EXPECT_EQ(host.Questions(), (Questions{kSendOrderError, kSendOrderError}));
}

TEST_F(HandshakeTest, CancelInAPassEndsWithoutAMessage) {
    struct Case {
        const char* name;
        RadioFault fault;
        int cancelAtPass;
        int greetings;
    };
    // Seven passes come before each greeting. Pass 3 is therefore ahead of the first one, pass 8
    // opens the second attempt, and pass 300 lies in the wait that runs from pass 8 to 608.
    const Case cases[] = {
        {"before the first greeting", {}, 3, 0},
        {"silent radio, next attempt", {RadioFaultKind::Silent}, 8, 1},
        {"during the 601 passes", {RadioFaultKind::BadConfirm}, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(c.fault);
        // 0xFF keeps the model question out of this write, so the row with the wrong confirmation
        // reaches its 601 passes.
        rig.radio.SetModelByte(0xFF);
        rig.host.onPump = [&](int pass) {
            // Once set, the cancel stays set on later passes.
            rig.host.cancel = rig.host.cancel || pass == c.cancelAtPass;
        };

        const TransferOutcome outcome =
            RunTransfer(TransferDirection::Write, "COM1", document, 200, rig.port, rig.host);

        EXPECT_EQ(outcome.kind, TransferOutcomeKind::Cancelled);
        // The cancel takes effect in the pass that raised it; one more pass would make the count
        // higher.
        EXPECT_EQ(rig.host.pumps, c.cancelAtPass);
        EXPECT_TRUE(rig.host.asked.empty());
        int greetings = 0;
        for (const auto& bytes : rig.port.Writes()) {
            greetings += bytes == std::vector<std::uint8_t>{0x50} ? 1 : 0;
        }
        EXPECT_EQ(greetings, c.greetings);
        EXPECT_FALSE(rig.port.IsOpen());
        EXPECT_EQ(rig.port.CloseCount(), 1);
    }
}

}  // namespace
