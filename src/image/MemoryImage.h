#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The radio's programmable memory: byte i holds radio address i.
//
//   0x0000-0x0C7F  ChannelRecord 0..199, 16 bytes each
//   0x0C80-0x0C8F  record position 200 (no table row, still transferred)
//   0x0C90-0x12CF  NameSlot 0..199, 8 bytes each
//   0x12D0-0x1FBF  unused; kept as loaded, never transferred
//   0x1FC0-0x1FFF  SettingsBlock
constexpr std::size_t kImageSize = 8192;
constexpr int kRecordCount = 200;
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kNameSlotSize = 8;
constexpr std::uint16_t kNameSlotBase = 0x0C90;
constexpr std::uint16_t kChannelAreaEnd = 0x12D0;  // one past the last byte of the channel area
constexpr std::uint16_t kSettingsBase = 0x1FC0;

// Offsets inside a ChannelRecord.
namespace RecordField {
constexpr std::size_t RxFrequency = 0;  // 4 bytes
constexpr std::size_t TxFrequency = 4;  // 4 bytes
constexpr std::size_t DecodeTone = 8;   // low, high
constexpr std::size_t EncodeTone = 10;  // low, high
constexpr std::size_t Flags = 12;       // bits 5-4 power, bit 3 lock
}  // namespace RecordField

// Named bytes of the SettingsBlock, by image address.
namespace Settings {
constexpr std::uint16_t OptBeep = 0x1FC0;
constexpr std::uint16_t OptSquelch = 0x1FC1;
constexpr std::uint16_t OptTot = 0x1FC3;
constexpr std::uint16_t ModelType = 0x1FD6;
constexpr std::uint16_t BandIndex = 0x1FD7;
constexpr std::uint16_t OptStep = 0x1FE0;
constexpr std::uint16_t OptFlagsA = 0x1FE1;
constexpr std::uint16_t OptFlagsB = 0x1FE2;
constexpr std::uint16_t OptVoxLevel = 0x1FE4;
constexpr std::uint16_t OptCallTone = 0x1FE5;
constexpr std::uint16_t OptBatterySave = 0x1FE6;
constexpr std::uint16_t OptPriScanTime = 0x1FE7;
}  // namespace Settings

// The byte the radio's identification is compared with before a write (byte 11 of record 129).
constexpr std::uint16_t kModelCheckAddress = 0x081B;

using ChannelRecordView = std::span<const std::uint8_t, kRecordSize>;
using NameSlotView = std::span<const std::uint8_t, kNameSlotSize>;

class MemoryImage {
public:
    // All 0xFF: what an image holds before the new-image settings are applied.
    MemoryImage();

    // Every byte 0xFF, then the settings defaults: an image with no channels.
    static MemoryImage NewImage();

    std::uint8_t& operator[](std::size_t address) { return bytes_[address]; }
    std::uint8_t operator[](std::size_t address) const { return bytes_[address]; }

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return kImageSize; }

    // Record r and name slot r, r from 0 to 199.
    std::span<std::uint8_t, kRecordSize> Record(int r);
    ChannelRecordView Record(int r) const;
    std::span<std::uint8_t, kNameSlotSize> NameSlot(int r);
    NameSlotView NameSlot(int r) const;

    bool operator==(const MemoryImage&) const = default;

private:
    std::array<std::uint8_t, kImageSize> bytes_;
};

// The number of table rows for the image's ModelType: 160 for 4 and 5, 200 for 0-3, 6 and 7,
// `current` unchanged for anything above 7.
int DeriveChannelCount(const MemoryImage& image, int current);
