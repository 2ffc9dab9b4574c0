#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A TX power cell: empty on a row without frequencies, else one of the three words.
enum class Power : std::uint8_t { Empty, High, Middle, Low };

// "", "High", "Middle", "Low".
std::string PowerText(Power power);
// The word exactly as the power editor lists it, or empty; none for any other text.
std::optional<Power> ParsePower(std::string_view text);
// Bits 5 and 4 of byte 12 on a row with a frequency: both set has no word of its own and shows as
// High.
Power PowerOfFlags(std::uint8_t flags, bool hasFrequency);
// `flags` with bits 5 and 4 set for `power` (Low and empty set neither); every other bit stays.
std::uint8_t WithPower(Power power, std::uint8_t flags);
