// Which image addresses the 610 block positions carry, and back.
#include "protocol/BlockMap.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockMapTest, PositionsCarryTheChannelAreaThenTheSettingsBlock) {
    struct Case {
        int position;
        std::uint16_t address;
    };
    const Case cases[] = {{0, 0x0000},   {1, 0x0008},   {400, 0x0C80}, {601, 0x12C8},
                          {602, 0x1FC0}, {603, 0x1FC8}, {609, 0x1FF8}};
    for (const Case& c : cases) {
        EXPECT_EQ(BlockMap::BlockAddress(c.position), c.address) << c.position;
        EXPECT_EQ(BlockMap::BlockPosition(c.address), c.position) << c.position;
    }
    // The address as a running value: from 0x0000, after block i add 0xCF0 if i is 601, then 8.
    std::uint32_t running = 0x0000;
    for (int i = 0; i < 610; ++i) {
        ASSERT_EQ(BlockMap::BlockAddress(i), running) << i;
        ASSERT_EQ(BlockMap::BlockPosition(running), i) << i;
        running += (i == 601 ? 0xCF0 : 0) + 8;
    }
}

TEST(BlockMapTest, OnlyTheChannelAreaAndTheSettingsBlockAreTransferred) {
    for (std::size_t a = 0; a < 0x10000; ++a) {
        const bool transferred = a <= 0x12CF || (a >= 0x1FC0 && a <= 0x1FFF);
        ASSERT_EQ(BlockMap::IsTransferred(a), transferred) << a;
        if (!transferred || a % 8 != 0) {
            ASSERT_EQ(BlockMap::BlockPosition(a), -1) << a;
        }
    }
}

}  // namespace
