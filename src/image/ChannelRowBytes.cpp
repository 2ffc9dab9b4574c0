/*
 * Copies a row's raw bytes out of an image and back without decoding them, so a read followed by a
 * write to another row duplicates it exactly.
 */
#include "image/ChannelRowBytes.h"

#include <algorithm>

ChannelRowBytes ChannelRowBytes::Empty() {
    // The arrays have no initial values, so each must be filled before the value is used.
    ChannelRowBytes bytes;
    bytes.record.fill(0xFF);
    bytes.nameSlot.fill(0xFF);
    return bytes;
}

ChannelRowBytes ChannelRowBytes::Read(const MemoryImage& image, int r) {
    ChannelRowBytes bytes;
    const ChannelRecordView record = image.Record(r);
    const NameSlotView slot = image.NameSlot(r);
    std::copy(record.begin(), record.end(), bytes.record.begin());
    std::copy(slot.begin(), slot.end(), bytes.nameSlot.begin());
    return bytes;
}

void ChannelRowBytes::WriteTo(MemoryImage& image, int r) const {
    std::copy(record.begin(), record.end(), image.Record(r).begin());
    std::copy(nameSlot.begin(), nameSlot.end(), image.NameSlot(r).begin());
}
