#pragma once

#include <array>
#include <cstdint>

// The bytes both ends of the serial link agree on: the handshake and the block frames.
constexpr std::array<std::uint8_t, 7> kGreeting = {0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41};
constexpr std::array<std::uint8_t, 2> kIdentificationRequest = {0x4D, 0x02};
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kWriteCommand = 0x57;  // header of a write block
constexpr std::uint8_t kReadCommand = 0x52;   // request of a read block
constexpr std::uint8_t kBlockSize = 8;        // data bytes in one block
constexpr int kBlockCount = 610;              // positions 0-601 channel area, 602-609 settings
