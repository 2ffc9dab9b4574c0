// A write followed by its read-back against one virtual radio: the verdicts and their texts,
// where a difference is reported, what the dialog shows meanwhile, and a read-back that fails.
#include <algorithm>
#include <functional>

#include "TransferFixture.h"
#include "protocol/WriteVerification.h"
#include "transfertexts/TransferTexts.h"

namespace {

using Questions = std::vector<TransferQuestion>;

// Needs outcome.verify to be set, so the tests assert has_value() first. No message at all and a
// message with empty text both come out as an empty string, which is what the cancelled case
// expects.
std::string VerdictText(const WriteOutcome& outcome) {
    const std::optional<TransferMessage> verdict = VerifyMessage(*outcome.verify);
    return verdict ? verdict->text : std::string();
}
std::string VerdictDetail(const WriteOutcome& outcome) {
    const std::optional<TransferMessage> verdict = VerifyMessage(*outcome.verify);
    return verdict ? verdict->detail : std::string();
}

class WriteVerificationTest : public TransferFixture {
protected:
    explicit WriteVerificationTest(RadioFault fault = {}) : TransferFixture(fault) {
        // With this model byte a write of the fixture's document raises no model question, so
        // host.asked can be expected empty.
        radio.SetModelByte(0xFF);
    }

    WriteOutcome Write(bool verify) {
        return RunVerifiedWrite("COM1", document, 200, verify, port, host);
    }
};

TEST_F(WriteVerificationTest, GoodRadioIsVerifiedWithTheDialogKeptOpenForTheReadBack) {
    const MemoryImage written = document;
    const WriteOutcome outcome = Write(true);

    EXPECT_EQ(outcome.transfer.kind, TransferOutcomeKind::Done);
    ASSERT_TRUE(outcome.verify.has_value());
    EXPECT_EQ(outcome.verify->kind, VerifyOutcomeKind::Verified);
    EXPECT_EQ(VerdictText(outcome), "Verified: the radio holds what was written.");
    // The image read back is handed out only with a difference; after a match it is left unset.
    EXPECT_FALSE(outcome.verify->readBack.has_value());
    EXPECT_EQ(radio.CompletedWrites(), 1);
    EXPECT_EQ(radio.CompletedReads(), 1);
    EXPECT_EQ(document, written);
    EXPECT_TRUE(host.asked.empty());

    // Verifying from the write's end on, with the bar run from 0 to 609 again.
    const TransferStatus verifyingStatus{TransferStatus::Stage::Verifying};
    // std::find gives the first Verifying status, and the check that nothing follows it makes it
    // the only one. So the read-back moves the bar but shows none of its own detecting, waiting or
    // block count statuses.
    const auto verifying = std::find(host.statuses.begin(), host.statuses.end(), verifyingStatus);
    ASSERT_NE(verifying, host.statuses.end());
    EXPECT_EQ(*(verifying - 1), (TransferStatus{TransferStatus::Stage::BlocksDone, 609}));
    EXPECT_EQ(verifying + 1, host.statuses.end());
    EXPECT_EQ(host.position, 609);
    EXPECT_EQ(port.OpenCount(), 2);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(WriteVerificationTest, WithoutVerifyTheWriteEndsAsItAlwaysDid) {
    const WriteOutcome outcome = Write(false);
    EXPECT_EQ(outcome.transfer.kind, TransferOutcomeKind::Done);
    EXPECT_FALSE(outcome.verify.has_value());
    EXPECT_EQ(radio.CompletedReads(), 0);
    EXPECT_EQ(port.OpenCount(), 1);
}

TEST(WriteVerificationCorruptTest, CorruptedByteIsReportedWithItsAddressAndChannel) {
    struct Case {
        int address;
        const char* message;
    };
    // The expected channels fit 16 bytes per channel from 0x0000 (0x0123 / 16 = 18, 0x0C7F / 16 =
    // 199) and 8 bytes per channel from 0x0C90 (0x12CF - 0x0C90 = 1599, and 1599 / 8 = 199). Index
    // 0 is shown as Pr, and 0x0C85 lies between the two areas.
    const Case cases[] = {
        {0x0000, "Verify failed: 1 bytes differ, first at 0x0000 (channel Pr)"},
        {0x0123, "Verify failed: 1 bytes differ, first at 0x0123 (channel 18)"},
        {0x0C7F, "Verify failed: 1 bytes differ, first at 0x0C7F (channel 199)"},
        {0x0C85, "Verify failed: 1 bytes differ, first at 0x0C85 (no channel)"},
        {0x0C90, "Verify failed: 1 bytes differ, first at 0x0C90 (channel Pr)"},
        {0x12CF, "Verify failed: 1 bytes differ, first at 0x12CF (channel 199)"},
        {0x1FD6, "Verify failed: 1 bytes differ, first at 0x1FD6 (settings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // This fault is placed by byte address, in the third field; the second, which names the
        // block for faults such as NoAckAt, is -1.
        TransferRig rig({RadioFaultKind::CorruptAt, -1, c.address});
        rig.radio.SetModelByte(0xFF);
        const MemoryImage written = PatternImage(0x11);

        const WriteOutcome outcome =
            RunVerifiedWrite("COM1", written, 200, true, rig.port, rig.host);

        ASSERT_TRUE(outcome.verify.has_value());
        EXPECT_EQ(outcome.verify->kind, VerifyOutcomeKind::Differs);
        EXPECT_EQ(VerdictText(outcome), c.message);
        ASSERT_TRUE(outcome.verify->readBack.has_value());
        // What the radio holds: the written image but for the corrupted byte.
        MemoryImage held = written;
        // Only this byte is taken from the radio. Outside the transferred blocks the read-back
        // carries the written image's bytes, not the radio's own, so comparing with the whole of
        // radio.Image() would fail. The inequality below makes sure the fault really changed the
        // byte.
        held[c.address] = rig.radio.Image()[c.address];
        EXPECT_NE(held, written);
        EXPECT_EQ(*outcome.verify->readBack, held);
        EXPECT_TRUE(rig.host.asked.empty());
    }
}

TEST(WriteVerificationCompareTest, CountsOnlyTheBytesAWriteSends) {
    const MemoryImage written = PatternImage(3);
    MemoryImage readBack = written;
    // 0x12D0 and 0x1FBF are the first and last bytes of the untransferred gap, so a comparison
    // that is off by one at either edge would count them.
    for (std::size_t a : {std::size_t{0x12D0}, std::size_t{0x1500}, std::size_t{0x1FBF}}) {
        readBack[a] ^= 0x55;  // never sent, never compared
    }
    EXPECT_EQ(CompareWrittenBytes(written, readBack).count, 0u);

    // 0x1FFF is the image's last byte, so a comparison that stops short of it counts 2 instead of
    // 3. The lowest differing address is the one reported, and 0x0800 / 16 = 128 gives the channel
    // in the text.
    readBack[0x1FFF] ^= 1;
    readBack[0x0800] ^= 1;
    readBack[0x0801] ^= 1;
    const ImageDifference difference = CompareWrittenBytes(written, readBack);
    EXPECT_EQ(difference.count, 3u);
    EXPECT_EQ(difference.firstAddress, 0x0800u);
    VerifyOutcome differs;
    differs.kind = VerifyOutcomeKind::Differs;
    differs.difference = difference;
    EXPECT_EQ(VerifyMessage(differs)->text,
              "Verify failed: 3 bytes differ, first at 0x0800 (channel 128)");
}

TEST(WriteVerificationReadBackTest, FailedOrCancelledReadBackSaysSoWithoutItsOwnBox) {
    // The write makes 7 + 610 * 21 passes; the read-back's come after them.
    constexpr int kWritePasses = 7 + 610 * 21;
    struct Case {
        const char* name;
        RadioFault fault;
        std::function<void(TransferRig&, int pass)> onPump;
        VerifyOutcomeKind kind;
        const char* message;
        const char* detail;
    };
    // In each case the write finishes first. The short reply at block 40 strikes only the read.
    // The refusal is set up at pass 12816, while the write still has the port open, so it hits the
    // second open. The cancel comes from pass 12821 on, inside the read-back's seven handshake
    // passes.
    const Case cases[] = {
        {"short reply",
         {RadioFaultKind::ShortReplyAt, 40},
         {},
         VerifyOutcomeKind::ReadFailed,
         "Verify could not read the radio back. not received enough  byte",
         ""},
        {"port refused for the read-back",
         {},
         [](TransferRig& rig, int pass) {
             if (pass == kWritePasses - 1) {
                 rig.port.FailOpen("/dev/ttyUSB0: Device or resource busy");
             }
         },
         VerifyOutcomeKind::ReadFailed,
         "Verify could not read the radio back. Could not Open the Port,Please check whether the "
         "Port are occupied or the device are ok",
         "/dev/ttyUSB0: Device or resource busy"},
        {"cancelled",
         {},
         [](TransferRig& rig, int pass) { rig.host.cancel = pass > kWritePasses + 3; },
         VerifyOutcomeKind::Cancelled,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(c.fault);
        rig.radio.SetModelByte(0xFF);
        // Calling an empty std::function throws, so a case without a hook installs none.
        if (c.onPump) {
            rig.host.onPump = [&](int pass) { c.onPump(rig, pass); };
        }
        const WriteOutcome outcome =
            RunVerifiedWrite("COM1", PatternImage(0x11), 200, true, rig.port, rig.host);

        EXPECT_EQ(outcome.transfer.kind, TransferOutcomeKind::Done);
        EXPECT_TRUE(rig.host.asked.empty());
        EXPECT_FALSE(rig.port.IsOpen());
        ASSERT_TRUE(outcome.verify.has_value());
        EXPECT_EQ(outcome.verify->kind, c.kind);
        EXPECT_EQ(VerdictText(outcome), c.message);
        EXPECT_EQ(VerdictDetail(outcome), c.detail);
        EXPECT_FALSE(outcome.verify->readBack.has_value());
    }
}

TEST(WriteVerificationReadBackTest, QuestionsOfTheReadBackAreAskedAndCancelEndsIt) {
    TransferRig rig;
    rig.radio.SetModelByte(0xFF);
    // The radio goes silent once the write is done.
    rig.port.SetFailureRule([&](FakePortOperation operation) {
        // Reads fail only while the open count is 2, which leaves the write alone. Retry has to
        // stay on that open: another one would raise the count to 3, the reads would work again
        // and the second question expected below would not come.
        return operation == FakePortOperation::Read && rig.port.OpenCount() == 2;
    });
    rig.host.answers = {TransferAnswer::Retry, TransferAnswer::Cancel};

    const WriteOutcome outcome =
        RunVerifiedWrite("COM1", PatternImage(0x11), 200, true, rig.port, rig.host);

    ASSERT_TRUE(outcome.verify.has_value());
    // Cancel as the answer to a question ends in ReadFailed with the communication text, whereas
    // host.cancel in the table above ends in Cancelled with no text.
    EXPECT_EQ(outcome.verify->kind, VerifyOutcomeKind::ReadFailed);
    const Questions asked = {TransferQuestion::CommunicationError,
                             TransferQuestion::CommunicationError};
    EXPECT_EQ(rig.host.Questions(), asked);
    EXPECT_EQ(VerdictText(outcome),
              "Verify could not read the radio back. Communication Error\uFF0CPlease check all the "
              "connections and the radio power");
}

TEST(WriteVerificationReadBackTest, FailedWriteIsNotReadBack) {
    TransferRig rig({RadioFaultKind::NoAckAt, 300});
    rig.radio.SetModelByte(0xFF);
    const WriteOutcome outcome =
        RunVerifiedWrite("COM1", PatternImage(0x11), 200, true, rig.port, rig.host);
    EXPECT_EQ(outcome.transfer.kind, TransferOutcomeKind::MissingAcknowledgement);
    EXPECT_EQ(outcome.transfer.block, 300);
    // A failed write leaves verify unset, and the single open below shows that no read-back was
    // begun. The missing acknowledgement ends the run without a question.
    EXPECT_FALSE(outcome.verify.has_value());
    EXPECT_TRUE(rig.host.asked.empty());
    EXPECT_EQ(rig.port.OpenCount(), 1);
}

}  // namespace
