// Identify: one handshake attempt up to the identification reply, against a good, a silent and a
// refused radio; and the virtual radio giving up the exchange identify leaves open.
#include "TransferFixture.h"

namespace {

using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

class IdentifyTest : public TransferFixture {
protected:
    IdentifyOutcome Identify() { return IdentifyRadio("COM1", port, host); }
};

TEST_F(IdentifyTest, GoodRadioGivesItsEightBytesAndNothingMoreIsSent) {
    radio.SetModelByte(0x03);
    const IdentifyOutcome outcome = Identify();

    EXPECT_EQ(outcome.kind, IdentifyOutcomeKind::Identified);
    EXPECT_EQ(outcome.received, 8u);
    EXPECT_EQ(Bytes(outcome.identification.begin(), outcome.identification.end()),
              (Bytes{0x49, 0x44, 0x33, 0x35, 0x03, 0x30, 0x00, 0x00}));
    // The greeting byte by byte, then M and 0x02: no confirmation, no block.
    std::vector<Bytes> expected;
    for (int b : {0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02}) {
        expected.push_back({static_cast<std::uint8_t>(b)});
    }
    EXPECT_EQ(port.Writes(), expected);
    EXPECT_TRUE(host.asked.empty());
    ExpectPortClosed();
}

TEST_F(IdentifyTest, SilentRadioEndsAfterTheFirstAttemptWithoutAQuestion) {
    radio = VirtualRadio(PatternImage(0x40), {RadioFaultKind::Silent});
    const IdentifyOutcome outcome = Identify();

    EXPECT_EQ(outcome.kind, IdentifyOutcomeKind::NoAnswer);
    EXPECT_EQ(CountSingleByteWrites(0x50), 1);
    EXPECT_TRUE(host.asked.empty());
    // 7 passes and 7 greeting pauses of 1 ms, then two reads of 590 ms.
    EXPECT_EQ(clock.Now(), milliseconds(7 + 7 + 590 + 590));
    ExpectPortClosed();
}

TEST_F(IdentifyTest, RefusedPortAndCancelEndWithThePortClosed) {
    port.FailOpen("/dev/ttyUSB0: Permission denied");
    IdentifyOutcome outcome = Identify();
    EXPECT_EQ(outcome.kind, IdentifyOutcomeKind::PortError);
    EXPECT_EQ(outcome.portError, "/dev/ttyUSB0: Permission denied");
    EXPECT_TRUE(host.asked.empty());

    port.FailOpen("");
    host.cancel = true;
    outcome = Identify();
    EXPECT_EQ(outcome.kind, IdentifyOutcomeKind::Cancelled);
    EXPECT_TRUE(port.Writes().empty());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.CloseCount(), 1);
}

TEST_F(IdentifyTest, ShortIdentificationReplyCountsWhatArrived) {
    port.SetReplyShaper([](std::vector<std::uint8_t> replies) {
        std::vector<ArrivingByte> arriving;
        for (std::size_t i = 0; i < replies.size() && i < (replies.size() == 8 ? 3 : 1); ++i) {
            arriving.push_back({replies[i], {}});
        }
        return arriving;
    });
    const IdentifyOutcome outcome = Identify();
    EXPECT_EQ(outcome.kind, IdentifyOutcomeKind::Identified);
    EXPECT_EQ(outcome.received, 3u);
}

// The exchange identify leaves open: the radio waits for a confirmation until the line has been
// quiet for 2 s, then only for a greeting.
TEST(VirtualRadioExchangeTest, QuietLineEndsTheExchangeAndAGreetingStartsANewOne) {
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        VirtualRadio radio;
        auto send = [&radio](Bytes bytes) {
            radio.Receive(bytes.data(), bytes.size());
            Bytes replies(radio.PendingReplyBytes());
            radio.TakeReplies(replies.data(), replies.size());
            return replies;
        };
        EXPECT_EQ(send({0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41}), Bytes{0x06});
        EXPECT_EQ(send({0x4D, 0x02}).size(), 8u);
        if (quiet) {
            radio.EndExchange();
        }
        EXPECT_EQ(send({0x06}), quiet ? Bytes{} : Bytes{0x06});
        EXPECT_EQ(send({0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41}), Bytes{0x06});
    }
    EXPECT_EQ(VirtualRadio::kExchangeTimeout, milliseconds(2000));
}

}  // namespace
