#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "image/MemoryImage.h"

// Pure conversions between the bytes of a ChannelRecord / NameSlot and the texts of the channel
// table. No codec fails: texts that are not numbers read as 0 and encode as unset.

using FrequencyBytes = std::array<std::uint8_t, 4>;  // byte 0 = least significant BCD pair
using FrequencyView = std::span<const std::uint8_t, 4>;
using NameBytes = std::array<std::uint8_t, kNameSlotSize>;

// True when the most significant byte (byte 3) is neither 0x00 nor 0xFF.
bool IsFrequencySet(FrequencyView bytes);
// The frequency in units of 10 Hz; none when unset.
std::optional<long> DecodeFrequencyUnits(FrequencyView bytes);
// "%3.5f" MHz, e.g. "146.52000"; empty when unset.
std::string DecodeFrequency(FrequencyView bytes);
// The text as MHz, in units of 10 Hz, as 8 BCD digits; 0xFF x 4 when it reads as 0.
FrequencyBytes EncodeFrequency(std::string_view text);

// A DCS normal code decodes only below 0x90 in the decode-tone column, below 0xC0 in the encode
// one.
enum class ToneColumn { Decode, Encode };

struct ToneBytes {
    std::uint8_t low;
    std::uint8_t high;
    bool operator==(const ToneBytes&) const = default;
};

// "67.0", "D023N", "D754I", or empty when the high byte is 0x00 or 0xFF.
std::string DecodeTone(std::uint8_t low, std::uint8_t high, ToneColumn column);
// A CTCSS text of 800.0 Hz or more, like any text that reads as no number, encodes as no tone
// (0xFF 0xFF).
ToneBytes EncodeTone(std::string_view text);

// "High", "Middle", "Low" from bits 5-4 of byte 12; empty when neither frequency is set.
std::string DecodePower(ChannelRecordView record);
// Changes bits 5 and 4 only.
std::uint8_t EncodePower(std::string_view text, std::uint8_t flags);
// "Lock" / "UnLock" from bit 3 of byte 12; empty when neither frequency is set.
std::string DecodeLock(ChannelRecordView record);
// Changes bit 3 only.
std::uint8_t EncodeLock(std::string_view text, std::uint8_t flags);

// Characters up to the first byte that has no character (0xFF, 37, above 38).
std::string DecodeName(NameSlotView slot);
// One byte per character position 0-7, 0xFF for characters outside the set and after the end.
NameBytes EncodeName(std::string_view text);

// "0"-"9" = 0-9, "A"-"Z" = 10-35, "-" = 36, "_" = 38; 0xFF for anything else.
std::uint8_t NameCharToCode(char c);
