// The block phase's ends: each failure row with its end and block, cancel between blocks, the
// completed short reply, and what a read leaves in the document.
#include <functional>

#include "TransferFixture.h"
#include "protocol/BlockMap.h"

namespace {

using std::chrono::milliseconds;

// Sets a model byte with which a read keeps the channel count it was given, as the 0xFF rows of
// ReadChannelCountTest show. Tests with one transfer use the fixture's own radio, port and host;
// those that loop over cases build a TransferRig for each, so that counts of writes, closes and
// passes start afresh.
class BlockTransferTest : public TransferFixture {
protected:
    explicit BlockTransferTest(RadioFault fault = {}) : TransferFixture(fault) {
        radio.SetModelByte(0xFF);
    }
};

TEST_F(BlockTransferTest, FailuresEndTheirDirectionAtTheirBlock) {
    struct Case {
        const char* name;
        TransferDirection direction;
        RadioFault fault;
        TransferOutcomeKind kind;
        int block;   // the block the end names
        int blocks;  // block frames the PC sent
        int progressAtEnd;
    };
    // Blocks count from 0, so a failure at block 17 means 18 headers sent and 17 blocks finished
    // on the bar. In the last row the data of block 609 has arrived, but the radio does not answer
    // the acknowledgement, so the read still fails.
    const Case cases[] = {
        {"write, no ack",
         TransferDirection::Write,
         {RadioFaultKind::NoAckAt, 17},
         TransferOutcomeKind::MissingAcknowledgement,
         17,
         18,
         17},
        {"write, cable pulled",
         TransferDirection::Write,
         {RadioFaultKind::DisconnectAt, 0},
         TransferOutcomeKind::MissingAcknowledgement,
         0,
         1,
         0},
        {"read, 9-byte reply",
         TransferDirection::Read,
         {RadioFaultKind::ShortReplyAt, 602},
         TransferOutcomeKind::ShortReply,
         602,
         603,
         602},
        {"read, cable pulled",
         TransferDirection::Read,
         {RadioFaultKind::DisconnectAt, 5},
         TransferOutcomeKind::ShortReply,
         5,
         6,
         5},
        {"read, no answer to the ack",
         TransferDirection::Read,
         {RadioFaultKind::NoAckAt, 609},
         TransferOutcomeKind::MissingAcknowledgement,
         609,
         610,
         609},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig(c.fault);
        rig.radio.SetModelByte(0xFF);
        // A copy for the comparison at the end: a failed transfer must leave the caller's document
        // as it was.
        const MemoryImage before = document;

        const TransferOutcome outcome =
            RunTransfer(c.direction, "COM1", document, 160, rig.port, rig.host);

        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.direction, c.direction);
        EXPECT_EQ(outcome.block, c.block);
        // Even after 609 good blocks a failed read hands out no partial image.
        EXPECT_FALSE(outcome.image.has_value());
        EXPECT_TRUE(rig.host.asked.empty());
        int blocks = 0;
        for (const auto& bytes : rig.port.Writes()) {
            // A block frame is four bytes beginning with 0x57 for a write or 0x52 for a read. The
            // size test keeps out the eight data bytes of a write, which may begin with the same
            // values.
            blocks += bytes.size() == 4 && (bytes[0] == 0x57 || bytes[0] == 0x52) ? 1 : 0;
        }
        EXPECT_EQ(blocks, c.blocks);
        // The bar stays where the failure left it: the end's message is shown over it.
        EXPECT_EQ(rig.host.position, c.progressAtEnd);
        EXPECT_FALSE(rig.port.IsOpen());
        // Exactly one close: the failure path must neither leave the port open nor close it twice.
        EXPECT_EQ(rig.port.CloseCount(), 1);
        EXPECT_EQ(document, before);
    }
}

// A port whose chosen writes report failure although their bytes reach the radio (a write that
// timed out on a slow line): the radio still acknowledges, so only the engine can notice.
class FailingWritePort : public SerialPort {
public:
    // Keeps a reference to the wrapped port, which must outlive this object, and asks the given
    // function which writes are to be reported as failed. The other calls go straight through, so
    // the radio behind the port behaves as usual.
    FailingWritePort(SerialPort& line, std::function<bool(const std::vector<std::uint8_t>&)> fails)
        : line_(line), fails_(std::move(fails)) {}

    Status Open(const std::string& name) override { return line_.Open(name); }
    bool SetQueueSizes(std::size_t input, std::size_t output) override {
        return line_.SetQueueSizes(input, output);
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override {
        return line_.SetTimeouts(timeouts);
    }
    bool SetLineSettings(const SerialLineSettings& settings) override {
        return line_.SetLineSettings(settings);
    }
    void PurgeAll() override { line_.PurgeAll(); }
    void PurgeBuffers() override { line_.PurgeBuffers(); }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        // The bytes go out before the function is asked, so the wrapped port has already recorded
        // the frame when the test reads its number of writes. A write that the line itself refuses
        // does not reach the function.
        const bool sent = line_.Write(data, count);
        return sent && !fails_(std::vector<std::uint8_t>(data, data + count));
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override {
        return line_.Read(data, count, received);
    }
    void Close() override { line_.Close(); }
    bool IsOpen() const override { return line_.IsOpen(); }

private:
    SerialPort& line_;
    std::function<bool(const std::vector<std::uint8_t>&)> fails_;
};

TEST_F(BlockTransferTest, FrameThatCannotBeWrittenEndsAsAMissingAcknowledgement) {
    // Block 0 starts at address 0, so these eight bytes are the data frame that follows the first
    // write header.
    const std::vector<std::uint8_t> blockZeroData(document.data(), document.data() + 8);
    struct Case {
        const char* name;
        TransferDirection direction;
        std::vector<std::uint8_t> failingFrame;
        int block;
    };
    // The headers carry the block address, high byte first. Block 42 is at 42 * 8 = 336 = 0x0150,
    // hence 01 50. Block 602 is the first after the jump from 0x12C8 to 0x1FC0, hence 1F C0.
    const Case cases[] = {
        {"write, first block header", TransferDirection::Write, {0x57, 0x00, 0x00, 0x08}, 0},
        {"write, first block's data", TransferDirection::Write, blockZeroData, 0},
        {"write, header after the settings jump",
         TransferDirection::Write,
         {0x57, 0x1F, 0xC0, 0x08},
         602},
        {"read, request of block 42", TransferDirection::Read, {0x52, 0x01, 0x50, 0x08}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferRig rig;
        rig.radio.SetModelByte(0xFF);
        std::size_t failedAt = 0;
        FailingWritePort failing(rig.port, [&](const std::vector<std::uint8_t>& frame) {
            // Fails the first match alone, since the data of a later block could equal that of
            // block 0. `failedAt` is also the flag: the failed frame is already counted, so the
            // number stored is at least 1.
            if (failedAt == 0 && frame == c.failingFrame) {
                failedAt = rig.port.Writes().size();
                return true;
            }
            return false;
        });

        const TransferOutcome outcome =
            RunTransfer(c.direction, "COM1", document, 200, failing, rig.host);

        EXPECT_EQ(outcome.kind, TransferOutcomeKind::MissingAcknowledgement);
        EXPECT_EQ(outcome.block, c.block);
        EXPECT_FALSE(outcome.image.has_value());
        EXPECT_TRUE(rig.host.asked.empty());
        // If the frame had not occurred, nothing would have failed and the next check would mean
        // little.
        ASSERT_NE(failedAt, 0u);
        EXPECT_EQ(rig.port.Writes().size(), failedAt) << "nothing is sent after the failed frame";
        EXPECT_FALSE(rig.port.IsOpen());
        EXPECT_EQ(rig.port.CloseCount(), 1);
    }
}

TEST_F(BlockTransferTest, CancelIsTakenInThePassesAfterABlock) {
    struct Case {
        TransferDirection direction;
        int passesPerBlock;
        int cancelInBlock;
    };
    for (const Case& c :
         {Case{TransferDirection::Write, 21, 0}, Case{TransferDirection::Write, 21, 608},
          Case{TransferDirection::Read, 19, 0}, Case{TransferDirection::Read, 19, 300}}) {
        TransferRig rig;
        rig.radio.SetModelByte(0xFF);
        // Seven passes come before the first block, and the cancel falls on the fifth pass of the
        // chosen one. Block 300 of a read gives 7 + 300 * 19 + 5 = 5712; block 608 of a write
        // gives 7 + 608 * 21 + 5 = 12780.
        const int cancelPass = 7 + c.cancelInBlock * c.passesPerBlock + 5;
        rig.host.onPump = [&](int pass) {
            // The flag stays set once raised, like a pressed button, whatever later passes bring.
            rig.host.cancel = rig.host.cancel || pass == cancelPass;
        };

        const TransferOutcome outcome =
            RunTransfer(c.direction, "COM1", document, 200, rig.port, rig.host);

        EXPECT_EQ(outcome.kind, TransferOutcomeKind::Cancelled);
        EXPECT_TRUE(rig.host.asked.empty());
        // The transfer ends on the very pass that raised the cancel and makes no further one.
        EXPECT_EQ(rig.host.pumps, cancelPass);
        int blocks = 0;
        for (const auto& bytes : rig.port.Writes()) {
            blocks += bytes.size() == 4 && (bytes[0] == 0x57 || bytes[0] == 0x52) ? 1 : 0;
        }
        // The block in progress counts as sent: a cancel in block 0 leaves one frame, in block 300
        // it leaves 301.
        EXPECT_EQ(blocks, c.cancelInBlock + 1);
        EXPECT_EQ(rig.host.position, c.cancelInBlock + 1);  // not filled on a cancel
        EXPECT_FALSE(rig.port.IsOpen());
    }
}

// Splits every 12-byte reply after `first` bytes, the rest arriving `gap` later.
auto SplitReplies(std::size_t first, milliseconds gap, bool dropRest = false) {
    // Captures by value, because the port keeps calling the shaper after this function has
    // returned. Replies of another length pass through unchanged, so the handshake is not
    // disturbed.
    return [=](std::vector<std::uint8_t> replies) {
        std::vector<ArrivingByte> arriving;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            if (replies.size() == 12 && i >= first && dropRest) {
                break;
            }
            // The gap sits on one byte. With `first` at 10, bytes 0 to 9 come at once, byte 10
            // comes after the gap and byte 11 directly behind it.
            arriving.push_back(
                {replies[i], replies.size() == 12 && i == first
                                 ? std::chrono::duration_cast<VirtualClock::Duration>(gap)
                                 : VirtualClock::Duration{}});
        }
        return arriving;
    };
}

TEST_F(BlockTransferTest, ReplyOf10Or11BytesIsCompletedByOneMoreRead) {
    for (std::size_t first : {10u, 11u}) {
        SCOPED_TRACE(first);
        TransferRig rig;
        // 40 ms is longer than the 30 ms of silence that end the first read, yet well within the
        // wait of the read that follows.
        rig.port.SetReplyShaper(SplitReplies(first, milliseconds(40)));

        const TransferOutcome outcome =
            RunTransfer(TransferDirection::Read, "COM1", document, 200, rig.port, rig.host);

        ASSERT_EQ(outcome.kind, TransferOutcomeKind::Done);
        EXPECT_TRUE(rig.host.asked.empty());
        // Compares the transferred addresses alone, 610 blocks of 8 bytes; the radio does not send
        // the rest of its memory.
        for (int i = 0; i < 610; ++i) {
            const std::uint16_t a = BlockMap::BlockAddress(i);
            for (int k = 0; k < 8; ++k) {
                ASSERT_EQ((*outcome.image)[a + k], rig.radio.Image()[a + k]) << "address " << a + k;
            }
        }
    }
}

TEST_F(BlockTransferTest, ReplyStuckAt11BytesFailsWithNotEnough) {
    port.SetReplyShaper(SplitReplies(11, {}, true));
    const TransferOutcome outcome = Run(TransferDirection::Read);
    EXPECT_EQ(outcome.kind, TransferOutcomeKind::ShortReply);
    EXPECT_EQ(outcome.block, 0);
    // One request means the short block is not asked for again.
    EXPECT_EQ(BlockHeaders(0x52).size(), 1u);
    // The reads of that block: 12 asked (11 came, then 30 ms of silence), then the missing one.
    const auto& reads = port.Reads();
    // Guards the index below: size() is unsigned, and with fewer than two reads size() - 2 would
    // wrap around.
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(reads[reads.size() - 2].asked, 12u);
    EXPECT_EQ(reads[reads.size() - 2].received, 11u);
    EXPECT_EQ(reads.back().asked, 1u);
    EXPECT_EQ(reads.back().received, 0u);
    // The exact time can be compared because it is measured on the virtual clock, without the
    // tolerance a real line needs.
    EXPECT_EQ(reads.back().took, milliseconds(590));
    ExpectPortClosed();
}

TEST_F(BlockTransferTest, FullReplyStoresBytes4To11WhateverItsHeader) {
    port.SetReplyShaper([](std::vector<std::uint8_t> replies) {
        std::vector<ArrivingByte> arriving;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            // Overwrites the four header bytes of the reply and leaves the eight data bytes, so
            // the read succeeds only if the header is not compared with the request.
            arriving.push_back(
                {replies.size() == 12 && i < 4 ? std::uint8_t{0xEE} : replies[i], {}});
        }
        return arriving;
    });
    const TransferOutcome outcome = Run(TransferDirection::Read);
    ASSERT_EQ(outcome.kind, TransferOutcomeKind::Done);
    // The first byte of block 0 and the last of block 609 (0x1FF8 + 7) show that the data is taken
    // from the right offset at both ends.
    EXPECT_EQ((*outcome.image)[0x0000], radio.Image()[0x0000]);
    EXPECT_EQ((*outcome.image)[0x1FFF], radio.Image()[0x1FFF]);
}

TEST_F(BlockTransferTest, ReadKeepsTheDialogRangeUntilTheFirstBlock) {
    // A value that no range has, so a transfer that never reached pass 7 would show.
    int upperDuringHandshake = -1;
    host.onPump = [&](int pass) {
        // Pass 7 is the last before the first block, so the host still has the range of 16 it
        // started with; the block phase then sets it to 609, the last position.
        if (pass == 7) {
            upperDuringHandshake = host.upper;
        }
    };
    Run(TransferDirection::Read);
    EXPECT_EQ(upperDuringHandshake, 16);
    EXPECT_EQ(host.upper, 609);
}

TEST(ReadChannelCountTest, FollowsTheModelTypeReadFromTheRadio) {
    struct Case {
        std::uint8_t modelType;
        int current;
        int expected;
    };
    // Types 0 to 3, 6 and 7 give 200 channels, and 4 and 5 give 160. Each of these starts from the
    // other count, so the change is visible. 8 and 0xFF keep the current count and are tried with
    // both.
    const Case cases[] = {{0, 160, 200}, {1, 160, 200}, {2, 160, 200},    {3, 160, 200},
                          {4, 200, 160}, {5, 200, 160}, {6, 160, 200},    {7, 160, 200},
                          {8, 160, 160}, {8, 200, 200}, {0xFF, 160, 160}, {0xFF, 200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.modelType));
        VirtualClock clock;
        // The radio's image and the document are built from different patterns, so bytes taken
        // from the radio can be told from those already in the document.
        MemoryImage radioImage = PatternImage(0x40);
        radioImage[Settings::ModelType] = c.modelType;
        VirtualRadio radio(radioImage);
        FakeSerialPort port(radio, clock);
        ScriptedTransferHost host(clock);

        const TransferOutcome outcome =
            RunTransfer(TransferDirection::Read, "COM2", PatternImage(0x11), c.current, port, host);

        ASSERT_EQ(outcome.kind, TransferOutcomeKind::Done);
        EXPECT_EQ(outcome.channelCount, c.expected);
        // The model type in the result is the radio's, not the one the document had before the
        // read.
        EXPECT_EQ((*outcome.image)[Settings::ModelType], c.modelType);
        EXPECT_EQ(port.OpenedName(), "COM2");
    }
}

}  // namespace
