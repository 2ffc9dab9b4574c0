#include "image/FieldCodecs.h"

#include <cmath>
#include <optional>
#include <string>

#include "image/ChannelVocabulary.h"
#include "image/NumberReading.h"

namespace {

// Nibbles count as digits without a range check, as the radio's own arithmetic does.
int PairValue(std::uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}

std::uint8_t Bcd(long d) {
    return static_cast<std::uint8_t>((d / 10) * 16 + d % 10);
}

// "whole.fraction" with exactly `decimals` fraction digits: the "%.Nf" text of units / 10^decimals,
// built from the integer so the locale's decimal point never enters.
std::string FormatFixed(long units, int decimals) {
    long scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string fraction = std::to_string(units % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(units / scale) + "." + fraction;
}

bool EitherFrequencySet(ChannelRecordView record) {
    return IsFrequencySet(record.subspan<RecordField::RxFrequency, 4>()) ||
           IsFrequencySet(record.subspan<RecordField::TxFrequency, 4>());
}

constexpr std::uint8_t kHighPowerBit = 0x20;
constexpr std::uint8_t kMiddlePowerBit = 0x10;
constexpr std::uint8_t kLockBit = 0x08;

std::optional<char> NameCodeToChar(std::uint8_t code) {
    if (code <= 9) {
        return static_cast<char>('0' + code);
    }
    if (code <= 35) {
        return static_cast<char>('A' + code - 10);
    }
    if (code == 36) {
        return '-';
    }
    if (code == 38) {
        return '_';
    }
    return std::nullopt;
}

}  // namespace

bool IsFrequencySet(FrequencyView bytes) {
    return bytes[3] != 0x00 && bytes[3] != 0xFF;
}

std::optional<long> DecodeFrequencyUnits(FrequencyView bytes) {
    if (!IsFrequencySet(bytes)) {
        return std::nullopt;
    }
    long units = 0;
    for (int i = 3; i >= 0; --i) {
        units = units * 100 + PairValue(bytes[i]);
    }
    return units;
}

std::string DecodeFrequency(FrequencyView bytes) {
    const std::optional<long> units = DecodeFrequencyUnits(bytes);
    return units ? FormatFixed(*units, 5) : std::string();
}

FrequencyBytes EncodeFrequency(std::string_view text) {
    const double units = std::round(ReadNumber(text) * 100000.0);
    // The codec covers 0 to 999.99999 MHz; anything outside it (negative, huge) stores as unset
    // rather than as bytes no decoder gives back.
    if (!(units >= 1.0 && units < 100000000.0)) {
        return {0xFF, 0xFF, 0xFF, 0xFF};
    }
    const long n = static_cast<long>(units);
    return {Bcd(n % 100), Bcd((n / 100) % 100), Bcd((n / 10000) % 100), Bcd(n / 1000000)};
}

std::string DecodeTone(std::uint8_t low, std::uint8_t high, ToneColumn column) {
    if (high == 0x00 || high == 0xFF) {
        return {};
    }
    const std::uint8_t normalEnd = column == ToneColumn::Decode ? 0x90 : 0xC0;
    if (high >= 0xC0 || (high >= 0x80 && high < normalEnd)) {
        const bool inverted = high >= 0xC0;
        const int base = inverted ? 0xC0 : 0x80;
        const int code = (high - base) * 100 + PairValue(low);
        return std::string(high == base ? "D0" : "D") + std::to_string(code) +
               (inverted ? "I" : "N");
    }
    return FormatFixed(PairValue(high) * 100L + PairValue(low), 1);
}

ToneBytes EncodeTone(std::string_view text) {
    if (text.find('D') == std::string_view::npos) {
        const double tenths = std::trunc(ReadNumber(text) * 10.0);
        // 0.1 to 799.9 Hz; from 800.0 Hz on the high byte would fall into the DCS codes, so that,
        // like anything else, stores as no tone.
        if (!(tenths >= 1.0 && tenths < 8000.0)) {
            return {0xFF, 0xFF};
        }
        const long t = static_cast<long>(tenths);
        return {Bcd(t % 100), Bcd(t / 100)};
    }
    const std::string_view rest = text.substr(1);
    const long code = ReadWholeNumber(rest);
    const bool normal = rest.find('N') != std::string_view::npos;
    // Modular byte arithmetic, as the radio's bytes are; well-formed codes stay below 800.
    const long high = code / 100 + (normal ? 0x80 : 0xC0);
    return {Bcd(code % 100), static_cast<std::uint8_t>(high)};
}

std::string DecodePower(ChannelRecordView record) {
    if (!EitherFrequencySet(record)) {
        return {};
    }
    const std::uint8_t flags = record[RecordField::Flags];
    // Both bits set has no text of its own; it shows as "High", which the next commit stores alone.
    if (flags & kHighPowerBit) {
        return kHighPower;
    }
    return flags & kMiddlePowerBit ? kMiddlePower : kLowPower;
}

std::uint8_t EncodePower(std::string_view text, std::uint8_t flags) {
    flags = static_cast<std::uint8_t>(flags & ~(kHighPowerBit | kMiddlePowerBit));
    if (text == kHighPower) {
        flags |= kHighPowerBit;
    } else if (text == kMiddlePower) {
        flags |= kMiddlePowerBit;
    }
    return flags;
}

std::string DecodeLock(ChannelRecordView record) {
    if (!EitherFrequencySet(record)) {
        return {};
    }
    return record[RecordField::Flags] & kLockBit ? kLocked : kUnlocked;
}

std::uint8_t EncodeLock(std::string_view text, std::uint8_t flags) {
    return text == kLocked ? static_cast<std::uint8_t>(flags | kLockBit)
                           : static_cast<std::uint8_t>(flags & ~kLockBit);
}

std::string DecodeName(NameSlotView slot) {
    std::string name;
    for (const std::uint8_t code : slot) {
        const std::optional<char> c = NameCodeToChar(code);
        if (!c) {
            break;
        }
        name += *c;
    }
    return name;
}

NameBytes EncodeName(std::string_view text) {
    NameBytes slot;
    slot.fill(0xFF);
    for (std::size_t i = 0; i < slot.size() && i < text.size(); ++i) {
        slot[i] = NameCharToCode(text[i]);
    }
    return slot;
}

std::uint8_t NameCharToCode(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint8_t>(c - 'A' + 10);
    }
    if (c == '-') {
        return 36;
    }
    if (c == '_') {
        return 38;
    }
    return 0xFF;
}
