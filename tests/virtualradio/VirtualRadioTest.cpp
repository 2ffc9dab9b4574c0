// The virtual radio on its own: frames that name no block are ignored; a fault source is asked
// at every greeting.
#include "virtualradio/VirtualRadio.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/PatternImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes every reply byte pending after the send, so nothing is left over to be mistaken for the
// answer to the next exchange.
Bytes Exchange(VirtualRadio& radio, const Bytes& sent) {
    radio.Receive(sent.data(), sent.size());
    Bytes replies(radio.PendingReplyBytes());
    radio.TakeReplies(replies.data(), replies.size());
    return replies;
}

// The high byte comes first in a frame, so 0x12, 0xD0 names address 0x12D0. Each row starts with a
// new radio and image, so no row depends on an earlier one.
TEST(VirtualRadioTest, FramesOutsideTheBlockMapAreIgnored) {
    struct Case {
        const char* name;
        std::uint8_t high;
        std::uint8_t low;
    };
    const Case cases[] = {
        {"unused area", 0x12, 0xD0},
        {"not on a block boundary", 0x00, 0x04},
        {"past the image", 0x20, 0x00},
        {"last address of the line", 0xFF, 0xF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MemoryImage image = PatternImage(0x40);
        VirtualRadio radio(image);
        radio.SetModelByte(0xFF);
        Exchange(radio, {0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02});
        // The block frames below test nothing unless the radio has got this far, hence ASSERT.
        ASSERT_EQ(Exchange(radio, {0x06}), Bytes{0x06});

        EXPECT_EQ(Exchange(radio, {0x57, c.high, c.low, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}), Bytes{});
        EXPECT_EQ(Exchange(radio, {0x52, c.high, c.low, 0x08}), Bytes{});
        // Silence alone would not prove the write was ignored; its eight data bytes must not have
        // reached the image either.
        EXPECT_EQ(radio.Image(), image);
        // Still listening: the first block is answered.
        EXPECT_EQ(Exchange(radio, {0x52, 0x00, 0x00, 0x08}).size(), 12u);
    }
}

TEST(VirtualRadioTest, AFaultSourceChoosesTheFaultAtEveryGreeting) {
    const Bytes greeting = {0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41};
    VirtualRadio radio(PatternImage(0x40), {RadioFaultKind::Silent});
    // No source is set yet, so the constructor's fault is still in force.
    EXPECT_EQ(Exchange(radio, {0x52}), Bytes{}) << "silent until a greeting asks the source";
    // One entry per greeting, taken in order; sending more greetings needs more entries.
    std::vector<RadioFault> faults = {
        {RadioFaultKind::GreetingNoise}, {RadioFaultKind::Silent}, {}};
    int asked = 0;
    radio.SetFaultSource([&] { return faults[static_cast<std::size_t>(asked++)]; });
    // The noise is a 0x00 ahead of the usual 0x06.
    EXPECT_EQ(Exchange(radio, greeting), (Bytes{0x00, 0x06}));
    EXPECT_EQ(Exchange(radio, greeting), Bytes{});
    // The empty fault restores the plain answer, so the silence before it did not stick.
    EXPECT_EQ(Exchange(radio, greeting), Bytes{0x06});
    EXPECT_EQ(asked, 3);
}

}  // namespace
