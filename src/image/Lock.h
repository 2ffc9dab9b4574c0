#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A channel lock cell: empty on a row without frequencies, else locked or not.
enum class Lock : std::uint8_t { Empty, Locked, Unlocked };

// "", "Lock", "UnLock".
std::string LockText(Lock lock);
// The word exactly as the lock editor lists it, or empty; none for any other text.
std::optional<Lock> ParseLock(std::string_view text);
// Bit 3 of byte 12 on a row with a frequency.
Lock LockOfFlags(std::uint8_t flags, bool hasFrequency);
// `flags` with bit 3 set for Locked, cleared otherwise; every other bit stays.
std::uint8_t WithLock(Lock lock, std::uint8_t flags);
