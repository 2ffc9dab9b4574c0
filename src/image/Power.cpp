/*
 * Converts a power level to and from its cell word and two flag bits, giving the high bit
 * precedence when reading and clearing both before writing.
 */
#include "image/Power.h"

#include "image/ChannelVocabulary.h"

namespace {

constexpr std::uint8_t kHighPowerBit = 0x20;
constexpr std::uint8_t kMiddlePowerBit = 0x10;

}  // namespace

std::string PowerText(Power power) {
    switch (power) {
        case Power::High:
            return kHighPower;
        case Power::Middle:
            return kMiddlePower;
        case Power::Low:
            return kLowPower;
        case Power::Empty:
            break;
    }
    return {};
}

std::optional<Power> ParsePower(std::string_view text) {
    for (const Power power : {Power::Empty, Power::High, Power::Middle, Power::Low}) {
        if (text == PowerText(power)) {
            return power;
        }
    }
    return std::nullopt;
}

Power PowerOfFlags(std::uint8_t flags, bool hasFrequency) {
    if (!hasFrequency) {
        return Power::Empty;
    }
    // Tested before the middle bit, so 0x30 reads as High, 0x10 as Middle and 0x00 as Low.
    if (flags & kHighPowerBit) {
        return Power::High;
    }
    return flags & kMiddlePowerBit ? Power::Middle : Power::Low;
}

std::uint8_t WithPower(Power power, std::uint8_t flags) {
    // Clearing both bits first keeps the old level from mixing with the new: 0x28 set to Middle
    // becomes 0x08, then 0x18.
    flags = static_cast<std::uint8_t>(flags & ~(kHighPowerBit | kMiddlePowerBit));
    if (power == Power::High) {
        flags |= kHighPowerBit;
    } else if (power == Power::Middle) {
        flags |= kMiddlePowerBit;
    }
    return flags;
}
