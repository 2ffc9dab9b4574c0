#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Result.h"
#include "image/MemoryImage.h"

using NameBytes = std::array<std::uint8_t, kNameSlotSize>;

// A channel name as its cell shows it. A decoded name holds the slot's characters up to the first
// byte that has none; a typed one is checked by Parse. At most the slot's 8 characters are held,
// all a slot stores.
class ChannelName {
public:
    ChannelName() = default;
    explicit ChannelName(std::string_view text);

    std::string Text() const { return {chars_.data(), length_}; }
    bool IsEmpty() const { return length_ == 0; }

    // At most 6 characters, each 0-9, A-Z, - or _; fails with the reason, quoting `text` as
    // QuoteForMessage does.
    static Result<ChannelName> Parse(std::string_view text);

    // Characters up to the first byte that has no character (0xFF, 37, above 38).
    static ChannelName FromSlot(NameSlotView slot);
    // One byte per character position 0-7, 0xFF for characters outside the set and after the end.
    NameBytes Bytes() const;

    bool operator==(const ChannelName&) const = default;

private:
    // Inline, as an undo history keeps many rows of these.
    std::array<char, kNameSlotSize> chars_{};
    std::uint8_t length_ = 0;
};

// "0"-"9" = 0-9, "A"-"Z" = 10-35, "-" = 36, "_" = 38; 0xFF for anything else.
std::uint8_t NameCharToCode(char c);
