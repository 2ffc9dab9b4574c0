#pragma once

#include <cstddef>
#include <cstdint>

#include "image/MemoryImage.h"
#include "protocol/RadioProtocol.h"

// Which image addresses the 610 block positions carry, in both directions and on both ends of the
// link: positions 0-601 hold the channel area 0x0000-0x12CF, 602-609 the settings block
// 0x1FC0-0x1FFF. Bytes 0x12D0-0x1FBF never cross the line.
namespace BlockMap {

constexpr int kChannelAreaBlocks = kChannelAreaEnd / kBlockSize;  // 602
static_assert(kChannelAreaBlocks + (kImageSize - kSettingsBase) / kBlockSize == kBlockCount);

// The first image address of block `position` (0..609).
constexpr std::uint16_t BlockAddress(int position) {
    return static_cast<std::uint16_t>(position < kChannelAreaBlocks
                                          ? position * kBlockSize
                                          : kSettingsBase +
                                                (position - kChannelAreaBlocks) * kBlockSize);
}

// Whether the byte at `address` is carried by some block.
constexpr bool IsTransferred(std::size_t address) {
    return address < kChannelAreaEnd || (address >= kSettingsBase && address < kImageSize);
}

// The position whose block starts at `address`, or -1 when no block starts there.
constexpr int BlockPosition(std::size_t address) {
    if (address % kBlockSize != 0 || !IsTransferred(address)) {
        return -1;
    }
    return address < kChannelAreaEnd
               ? static_cast<int>(address / kBlockSize)
               : kChannelAreaBlocks + static_cast<int>((address - kSettingsBase) / kBlockSize);
}

}  // namespace BlockMap
