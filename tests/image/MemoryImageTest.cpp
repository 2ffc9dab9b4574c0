/*
 * Pins the address map of the image: 16-byte records from address 0, 8-byte name slots from 0x0C90
 * and the settings defaults of a new image. It also covers how the model byte leads to a channel
 * count.
 */
#include "image/MemoryImage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(MemoryImage, NewImageIsFFButTheTwelveSettingsDefaults) {
    const std::map<std::size_t, std::uint8_t> defaults = {
        {0x1FC1, 5},    {0x1FC3, 1}, {0x1FD6, 0}, {0x1FD7, 0}, {0x1FE0, 4}, {0x1FE1, 0xD5},
        {0x1FE2, 0xB9}, {0x1FE3, 1}, {0x1FE4, 0}, {0x1FE5, 1}, {0x1FE6, 2}, {0x1FE7, 0},
    };
    const MemoryImage image = MemoryImage::NewImage();
    // Walking every address also catches a default that was added or moved without a matching
    // entry in the map.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        const auto found = defaults.find(a);
        EXPECT_EQ(image[a], found == defaults.end() ? 0xFF : found->second) << std::hex << a;
    }
    // A default-constructed image is 0xFF throughout, without the settings defaults.
    const MemoryImage blank;
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(blank[a], 0xFF);
    }
}

TEST(MemoryImage, RecordsAndNameSlotsLieWhereTheMapSays) {
    MemoryImage image;
    EXPECT_EQ(image.Record(0).data(), image.data());
    EXPECT_EQ(image.Record(199).data(), image.data() + 0x0C70);
    EXPECT_EQ(image.NameSlot(0).data(), image.data() + 0x0C90);
    EXPECT_EQ(image.NameSlot(4).data(), image.data() + 0x0CB0);
    EXPECT_EQ(image.NameSlot(199).data(), image.data() + 0x12C8);
    EXPECT_EQ(image.NameSlot(199).data() + kNameSlotSize, image.data() + kChannelAreaEnd);
    // Record gives a view into the image, not a copy, so the write shows at address 60.
    image.Record(3)[12] = 0x42;
    EXPECT_EQ(image[3 * 16 + 12], 0x42);
    const MemoryImage& view = image;
    EXPECT_EQ(view.Record(3)[12], 0x42);
}

TEST(MemoryImage, DeriveChannelCountFromModelType) {
    MemoryImage image;
    for (int model = 0; model < 256; ++model) {
        image[Settings::ModelType] = static_cast<std::uint8_t>(model);
        // Models 4 and 5 have 160 channels and the others up to 7 have 200. Higher values return
        // the caller's fallback; 123 differs from both counts, so it cannot be mistaken for one.
        const int expected = model == 4 || model == 5 ? 160 : model <= 7 ? 200 : 123;
        EXPECT_EQ(DeriveChannelCount(image, 123), expected) << model;
    }
    image[Settings::ModelType] = 0xFF;
    EXPECT_EQ(DeriveChannelCount(image, 160), 160);
}

}  // namespace
