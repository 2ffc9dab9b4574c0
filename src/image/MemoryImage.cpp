/*
 * Keeps the radio's memory as one flat byte array and hands out fixed-size views into it. Writing
 * through a mutable span changes the image itself, and a span must not outlive its image.
 */
#include "image/MemoryImage.h"

#include <utility>

namespace {

// The settings bytes a new image holds; every other byte is 0xFF.
constexpr std::pair<std::uint16_t, std::uint8_t> kNewImageSettings[] = {
    {Settings::OptSquelch, 5},     {Settings::OptTot, 1},
    {Settings::ModelType, 0},      {Settings::BandIndex, 0},
    {Settings::OptStep, 4},        {Settings::OptFlagsA, 0xD5},
    {Settings::OptFlagsB, 0xB9},   {0x1FE3, 1},
    {Settings::OptVoxLevel, 0},    {Settings::OptCallTone, 1},
    {Settings::OptBatterySave, 2}, {Settings::OptPriScanTime, 0},
};

}  // namespace

MemoryImage::MemoryImage() {
    bytes_.fill(0xFF);
}

MemoryImage MemoryImage::NewImage() {
    MemoryImage image;
    // The constructor has already set the 0xFF background. ModelType becomes 0 here, so
    // DeriveChannelCount gives 200 for a new image.
    for (const auto& [address, value] : kNewImageSettings) {
        image[address] = value;
    }
    return image;
}

std::span<std::uint8_t, kRecordSize> MemoryImage::Record(int r) {
    return std::span<std::uint8_t, kRecordSize>(bytes_.data() + r * kRecordSize, kRecordSize);
}

ChannelRecordView MemoryImage::Record(int r) const {
    return ChannelRecordView(bytes_.data() + r * kRecordSize, kRecordSize);
}

// The index is not checked. Slot 199 starts at 0x0C90 + 199 * 8 = 0x12C8 and ends right at
// kChannelAreaEnd.
std::span<std::uint8_t, kNameSlotSize> MemoryImage::NameSlot(int r) {
    return std::span<std::uint8_t, kNameSlotSize>(bytes_.data() + kNameSlotBase + r * kNameSlotSize,
                                                  kNameSlotSize);
}

NameSlotView MemoryImage::NameSlot(int r) const {
    return NameSlotView(bytes_.data() + kNameSlotBase + r * kNameSlotSize, kNameSlotSize);
}

int DeriveChannelCount(const MemoryImage& image, int current) {
    const std::uint8_t model = image[Settings::ModelType];
    if (model == 4 || model == 5) {
        return 160;
    }
    // 4 and 5 have returned above; an erased 0xFF falls through to `current`.
    if (model <= 7) {
        return kRecordCount;
    }
    return current;
}
