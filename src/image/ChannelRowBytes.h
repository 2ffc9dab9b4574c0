#pragma once

#include <array>
#include <cstdint>

#include "image/MemoryImage.h"

// One row's bytes in the image: its 16-byte record and its 8-byte name slot. A row moves as this
// value, so the bytes the table does not show (byte 12 beside power and lock, bytes 13 to 15)
// travel with it.
struct ChannelRowBytes {
    std::array<std::uint8_t, kRecordSize> record;
    std::array<std::uint8_t, kNameSlotSize> nameSlot;

    // Every byte 0xFF: what a new image holds in a row.
    static ChannelRowBytes Empty();
    // Record r and name slot r.
    static ChannelRowBytes Read(const MemoryImage& image, int r);
    void WriteTo(MemoryImage& image, int r) const;

    bool operator==(const ChannelRowBytes&) const = default;
};
