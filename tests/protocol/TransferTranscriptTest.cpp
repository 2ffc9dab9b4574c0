// The wire transcript of a whole write and a whole read against a well-behaved radio.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "TransferFixture.h"
#include "protocol/BlockMap.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the 8 data bytes of one block. The caller must keep address + 8 within the image: the
// last block, 0x1FF8, ends exactly at 0x2000, the image's size.
Bytes ImageBytes(const MemoryImage& image, std::uint16_t address) {
    return Bytes(image.data() + address, image.data() + address + 8);
}

// The handshake as the PC sends it: seven single-byte greeting writes, M, 0x02, the confirmation.
const std::vector<Bytes> kHandshake = {{0x02}, {0x50}, {0x52}, {0x4F}, {0x47},
                                       {0x52}, {0x41}, {0x4D}, {0x02}, {0x06}};

class TransferTranscriptTest : public TransferFixture {};

TEST_F(TransferTranscriptTest, WriteSendsHandshakeThen610HeaderAndDataPairs) {
    // The document takes over the radio's byte at the model check address, so the write raises no
    // question and host.asked can be expected empty. The copy is taken after this change, so the
    // later comparison tests only what the run does to the document.
    document[kModelCheckAddress] = radio.Image()[kModelCheckAddress];
    const MemoryImage before = document;

    const TransferOutcome outcome = Run(TransferDirection::Write);

    EXPECT_EQ(outcome.kind, TransferOutcomeKind::Done);
    EXPECT_FALSE(outcome.image.has_value());
    EXPECT_TRUE(host.asked.empty());
    ExpectPortClosed();
    EXPECT_EQ(document, before);

    const auto& writes = port.Writes();
    // Ten handshake writes and 1220 block writes make 1230. A failure has to stop the test here,
    // because std::equal and the indexing below read that many elements.
    ASSERT_EQ(writes.size(), kHandshake.size() + 2 * 610);
    EXPECT_TRUE(std::equal(kHandshake.begin(), kHandshake.end(), writes.begin()));
    for (int i = 0; i < 610; ++i) {
        // Positions 0 to 601 run from 0x0000 to 0x12C8 in steps of 8, and positions 602 to 609
        // from 0x1FC0 to 0x1FF8. The header carries the address high byte first: position 601
        // gives 0x57, 0x12, 0xC8, 0x08.
        const std::uint16_t a = BlockMap::BlockAddress(i);
        const Bytes header = {0x57, static_cast<std::uint8_t>(a >> 8),
                              static_cast<std::uint8_t>(a & 0xFF), 0x08};
        ASSERT_EQ(writes[kHandshake.size() + 2 * i], header) << "position " << i;
        ASSERT_EQ(writes[kHandshake.size() + 2 * i + 1], ImageBytes(document, a))
            << "position " << i;
    }
    // The loop above takes its expected addresses from BlockMap, so it would agree with a wrong
    // map if the engine used the same one. These literals pin the start, both sides of the jump
    // from 0x12C8 to 0x1FC0, and the end.
    EXPECT_EQ(writes[kHandshake.size()], (Bytes{0x57, 0x00, 0x00, 0x08}));
    EXPECT_EQ(writes[kHandshake.size() + 2 * 601], (Bytes{0x57, 0x12, 0xC8, 0x08}));
    EXPECT_EQ(writes[kHandshake.size() + 2 * 602], (Bytes{0x57, 0x1F, 0xC0, 0x08}));
    EXPECT_EQ(writes.back(), ImageBytes(document, 0x1FF8));

    // The radio took every transferred byte, and nothing of 0x12D0-0x1FBF.
    const MemoryImage radioBefore = PatternImage(0x40);
    for (std::size_t a = 0; a < kImageSize; ++a) {
        const bool transferred = BlockMap::IsTransferred(a);
        ASSERT_EQ(radio.Image()[a], transferred ? document[a] : radioBefore[a]) << "address " << a;
    }
    EXPECT_EQ(radio.CompletedWrites(), 1);
}

TEST_F(TransferTranscriptTest, ReadRequests610BlocksIntoACopyOfTheDocument) {
    radio = VirtualRadio(PatternImage(0x40));
    const MemoryImage before = document;

    // The channel count is 160 here instead of the default 200, yet 610 requests are expected
    // below: the count does not shorten the read.
    const TransferOutcome outcome = Run(TransferDirection::Read, 160);

    ASSERT_EQ(outcome.kind, TransferOutcomeKind::Done);
    EXPECT_TRUE(host.asked.empty());
    ExpectPortClosed();
    EXPECT_EQ(document, before);

    const auto requests = BlockHeaders(0x52);
    ASSERT_EQ(requests.size(), 610u);
    for (int i = 0; i < 610; ++i) {
        const std::uint16_t a = BlockMap::BlockAddress(i);
        ASSERT_EQ(requests[i], (Bytes{0x52, static_cast<std::uint8_t>(a >> 8),
                                      static_cast<std::uint8_t>(a & 0xFF), 0x08}));
    }
    EXPECT_EQ(requests.front(), (Bytes{0x52, 0x00, 0x00, 0x08}));
    EXPECT_EQ(requests[601], (Bytes{0x52, 0x12, 0xC8, 0x08}));
    EXPECT_EQ(requests[602], (Bytes{0x52, 0x1F, 0xC0, 0x08}));
    EXPECT_EQ(requests.back(), (Bytes{0x52, 0x1F, 0xF8, 0x08}));
    // Handshake, then per block: request, acknowledgement.
    EXPECT_EQ(port.Writes().size(), kHandshake.size() + 2 * 610);
    EXPECT_EQ(CountSingleByteWrites(0x06), 1 + 610);

    // The result is a merge: radio bytes where blocks were transferred, document bytes in the gap
    // between them. A read that filled a blank image instead of a copy would fail in that gap.
    const MemoryImage& read = *outcome.image;
    for (std::size_t a = 0; a < kImageSize; ++a) {
        const bool transferred = BlockMap::IsTransferred(a);
        ASSERT_EQ(read[a], transferred ? radio.Image()[a] : document[a]) << "address " << a;
    }
    EXPECT_EQ(radio.CompletedReads(), 1);
}

// The bar's range is 0 to 609 for 610 blocks, so it is already full at position 608, and the last
// block adds neither a step nor a status.
TEST(TransferProgressTest, Reaches609WithPosition608AndKeepsEveryPause) {
    for (TransferDirection direction : {TransferDirection::Write, TransferDirection::Read}) {
        SCOPED_TRACE(direction == TransferDirection::Write ? "write" : "read");
        VirtualClock clock;
        VirtualRadio radio(PatternImage(0x40));
        radio.SetModelByte(0xFF);
        FakeSerialPort port(radio, clock);
        ScriptedTransferHost host(clock);
        const std::uint8_t command = direction == TransferDirection::Write ? 0x57 : 0x52;
        int blockWhen609Shown = -1;
        // On the first pump that finds the bar at 609, the block headers sent so far are counted;
        // minus one, that is the position of the latest block, so 609 headers give 608. The test
        // for a negative value keeps later pumps from overwriting the result.
        host.onPump = [&](int) {
            if (blockWhen609Shown < 0 && host.position == 609) {
                blockWhen609Shown =
                    static_cast<int>(std::count_if(
                        port.Writes().begin(), port.Writes().end(),
                        [&](const Bytes& w) { return w.size() == 4 && w[0] == command; })) -
                    1;
            }
        };
        RunTransfer(direction, "COM1", PatternImage(0x11), 200, port, host);

        EXPECT_EQ(host.lower, 0);
        EXPECT_EQ(host.upper, 609);
        EXPECT_EQ(host.position, 609);
        EXPECT_EQ(blockWhen609Shown, 608);
        // Statuses: detecting, the two waits, then the counts 1 ... 609, each once.
        using Stage = TransferStatus::Stage;
        ASSERT_EQ(host.statuses.size(), 3u + 609u);
        EXPECT_EQ(host.statuses[0], TransferStatus{Stage::Detecting});
        EXPECT_EQ(host.statuses[1], TransferStatus{Stage::Waiting});
        EXPECT_EQ(host.statuses[2], TransferStatus{Stage::Waiting});
        for (int count = 1; count <= 609; ++count) {
            ASSERT_EQ(host.statuses[2 + static_cast<std::size_t>(count)],
                      (TransferStatus{Stage::BlocksDone, count}));
        }
        // Mandatory pauses: 7 + 7 + 2 in the handshake, then 3 or 17 ms per block.
        const int perBlock = direction == TransferDirection::Write ? 3 : 17;
        // The sums are exact, so one dropped or added pause fails: 16 + 610 * 3 = 1846 ms for a
        // write and 16 + 610 * 17 = 10386 ms for a read. The pumps come to 12817 and 11597.
        EXPECT_EQ(host.paused, std::chrono::milliseconds(16 + 610 * perBlock));
        EXPECT_EQ(host.pumps, 7 + 610 * (direction == TransferDirection::Write ? 21 : 19));
    }
}

// The PC's calls on the line: "full purge", "buffer purge", "write 06" (single bytes in hex),
// "write 8 bytes", "read 12".
std::vector<std::string> LineCalls(const FakeSerialPort& port) {
    std::vector<std::string> calls;
    for (const LineEvent& event : port.Line()) {
        switch (event.kind) {
            case LineEvent::Kind::FullPurge:
                calls.push_back("full purge");
                break;
            case LineEvent::Kind::BufferPurge:
                calls.push_back("buffer purge");
                break;
            case LineEvent::Kind::Write: {
                char text[16];
                if (event.written.size() == 1) {
                    std::snprintf(text, sizeof text, "write %02X", event.written[0]);
                } else {
                    std::snprintf(text, sizeof text, "write %zu bytes", event.written.size());
                }
                calls.emplace_back(text);
                break;
            }
            case LineEvent::Kind::Read:
                calls.push_back("read " + std::to_string(event.asked));
                break;
        }
    }
    return calls;
}

TEST(TransferLineTest, EachStepPurgesWritesAndReadsInItsOrder) {
    using Calls = std::vector<std::string>;
    const Calls greeting = {"full purge", "buffer purge", "write 02", "buffer purge",
                            "write 50",   "buffer purge", "write 52", "buffer purge",
                            "write 4F",   "buffer purge", "write 47", "buffer purge",
                            "write 52",   "buffer purge", "write 41", "read 1"};
    const Calls identifyAndConfirm = {"buffer purge", "write 4D",     "buffer purge", "write 02",
                                      "read 8",       "buffer purge", "write 06",     "read 1"};
    const Calls writeBlock = {"buffer purge", "write 4 bytes", "buffer purge", "write 8 bytes",
                              "read 1"};
    // The 12 bytes are the reply's 4-byte header and 8 data bytes. Two purges stand in a row
    // because one follows the read and the other goes with the acknowledgement, as before each
    // write in these lists.
    const Calls readBlock = {"buffer purge", "write 4 bytes", "read 12", "buffer purge",
                             "buffer purge", "write 06",      "read 1"};
    for (TransferDirection direction : {TransferDirection::Write, TransferDirection::Read}) {
        const bool write = direction == TransferDirection::Write;
        SCOPED_TRACE(write ? "write" : "read");
        TransferRig rig;
        rig.radio.SetModelByte(0xFF);
        // The first greeting goes unanswered, so a second attempt follows: a second read of 1
        // byte ends the first.
        rig.port.SetReplyShaper([first = true](std::vector<std::uint8_t> replies) mutable {
            std::vector<ArrivingByte> arriving;
            for (std::uint8_t b : replies) {
                arriving.push_back({b, {}});
            }
            // std::exchange hands out the old flag and stores false, so only the first call loses
            // its bytes. The flag lives in the mutable lambda and starts anew with each
            // direction's rig.
            if (std::exchange(first, false)) {
                arriving.clear();
            }
            return arriving;
        });

        RunTransfer(direction, "COM1", PatternImage(0x11), 200, rig.port, rig.host);

        // The unanswered attempt is 16 calls plus one extra read; the answered one is 16. With 8
        // for identification and confirmation, 41 calls precede the blocks, which makes 41 + 610 *
        // 5 = 3091 for a write and 41 + 610 * 7 = 4311 for a read.
        Calls expected = greeting;
        expected.push_back("read 1");
        expected.insert(expected.end(), greeting.begin(), greeting.end());
        expected.insert(expected.end(), identifyAndConfirm.begin(), identifyAndConfirm.end());
        const Calls& block = write ? writeBlock : readBlock;
        for (int i = 0; i < 610; ++i) {
            expected.insert(expected.end(), block.begin(), block.end());
        }
        EXPECT_EQ(LineCalls(rig.port), expected);
    }
}

TEST(TransferPassesTest, WriteLooksAtCancelBeforeEachPassAndReadAfterEach) {
    for (TransferDirection direction : {TransferDirection::Write, TransferDirection::Read}) {
        const bool write = direction == TransferDirection::Write;
        SCOPED_TRACE(write ? "write" : "read");
        TransferRig rig;
        rig.radio.SetModelByte(0xFF);

        RunTransfer(direction, "COM1", PatternImage(0x11), 200, rig.port, rig.host);

        // Seven handshake passes of pump then cancel check, then 21 or 19 passes per block.
        std::string expected;
        for (int pass = 0; pass < 7; ++pass) {
            expected += "PC";
        }
        // A write's last pass ends on a pump, so a cancel raised in that pump meets no further
        // check in the write. A read's last pass ends on a check, so a cancel raised during its
        // last pump is still looked at.
        for (int pass = 0; pass < 610 * (write ? 21 : 19); ++pass) {
            expected += write ? "CP" : "PC";
        }
        EXPECT_EQ(rig.host.passes, expected);
    }
}

}  // namespace
