#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Result.h"

using FrequencyBytes = std::array<std::uint8_t, 4>;  // byte 0 = least significant BCD pair
using FrequencyView = std::span<const std::uint8_t, 4>;

inline constexpr const char* kFrequencyFormatMessage = "Error Data Format\uFF0CPlease input again";
inline constexpr const char* kFrequencyStepMessage =
    "Error data Value\uFF0CPlease input according the step value(6.25K/5k)";

// A frequency in whole units of 10 Hz, the unit of the record's 8 BCD digits. Any count is held,
// also one no typed text is accepted for (a record's odd bytes decode to such counts); the band
// and the raster are the rules of Parse.
class Frequency {
public:
    static constexpr long kUnitsPerMHz = 100000;

    // Up to 2^31 - 1 units: more than the field's 8 digits give, nibbles above 9 included.
    constexpr explicit Frequency(long units) : units_(static_cast<std::int32_t>(units)) {}

    long Units() const { return units_; }
    // "%.5f" MHz: "146.52000".
    std::string Text() const;

    // 100 to 600 MHz, both edges included.
    bool InTypedRange() const;
    // A whole multiple of 6.25 kHz or of 5 kHz.
    bool OnRaster() const;

    // A user's text: the leading number, a decimal comma read as the point ("146,52" is 146.52),
    // counted as its "%.5f" text shows it, in range and on the raster. An empty text is no
    // frequency. Fails with the format message or the step message.
    static Result<std::optional<Frequency>> Parse(std::string_view text);

    // A cell's text read as the record stores it: the leading number rounded to 10 Hz; none when
    // it reads as 0 or the field's 8 digits cannot hold it (negative, huge).
    static std::optional<Frequency> FromCellText(std::string_view text);

    // The record's field; none when unset (byte 3 is 0x00 or 0xFF). Nibbles above 9 count as
    // digits, as the radio's own arithmetic counts them.
    static std::optional<Frequency> FromBytes(FrequencyView bytes);
    // 8 BCD digits; 0xFF x 4 (unset) for a count the field cannot hold (below 1, above 99999999).
    FrequencyBytes Bytes() const;

    auto operator<=>(const Frequency&) const = default;

private:
    std::int32_t units_;  // an undo history keeps many rows of these
};

// True when the most significant byte (byte 3) is neither 0x00 nor 0xFF.
bool IsFrequencySet(FrequencyView bytes);
