// The virtual radio's side of the block phase when the PC's frames name addresses: only the
// image's own blocks are written or read; a frame beyond the image is ignored, as a radio would.
#include <gtest/gtest.h>

#include <vector>

#include "radiolink/RadioModel.h"
#include "radiolink/RadioProtocol.h"

namespace {

std::vector<std::uint8_t> Take(RadioModel& radio) {
    std::vector<std::uint8_t> replies(radio.PendingReplyBytes());
    radio.TakeReplies(replies.data(), replies.size());
    return replies;
}

// A radio that has answered the greeting, the identification and the confirmation.
void ReachBlocks(RadioModel& radio) {
    radio.Receive(kGreeting.data(), kGreeting.size());
    radio.Receive(kIdentificationRequest.data(), kIdentificationRequest.size());
    radio.Receive(&kAck, 1);
    Take(radio);
}

TEST(RadioModelTest, OnlyBlocksOfTheImageAreWrittenOrRead) {
    struct Case {
        const char* name;
        std::uint8_t high;
        std::uint8_t low;
        bool answered;
    };
    const Case cases[] = {
        {"first block", 0x00, 0x00, true},          {"last channel-area block", 0x12, 0xC8, true},
        {"unused area", 0x12, 0xD0, false},         {"last settings block", 0x1F, 0xF8, true},
        {"just past the image", 0x20, 0x00, false}, {"far past the image", 0x7F, 0x08, false},
        {"last address of all", 0xFF, 0xF8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MemoryImage before = MemoryImage::NewImage();
        RadioModel radio(before);
        ReachBlocks(radio);

        const std::vector<std::uint8_t> write = {
            kWriteCommand, c.high, c.low, kBlockSize, 1, 2, 3, 4, 5, 6, 7, 8};
        radio.Receive(write.data(), write.size());
        EXPECT_EQ(Take(radio),
                  c.answered ? std::vector<std::uint8_t>{kAck} : std::vector<std::uint8_t>{});
        EXPECT_EQ(radio.Image() != before, c.answered);

        const std::vector<std::uint8_t> read = {kReadCommand, c.high, c.low, kBlockSize};
        radio.Receive(read.data(), read.size());
        const std::vector<std::uint8_t> reply = Take(radio);
        if (c.answered) {
            EXPECT_EQ(reply, (std::vector<std::uint8_t>{kWriteCommand, c.high, c.low, kBlockSize, 1,
                                                        2, 3, 4, 5, 6, 7, 8}));
        } else {
            EXPECT_TRUE(reply.empty());
        }
    }
}

}  // namespace
