/*
 * Translates channel names between text and the one-byte codes of a name slot. Parse is the strict
 * way in for typed text and gives a reason on failure; the constructor and FromSlot accept what
 * they get, cutting it where it no longer fits or decodes. A decoded name may therefore hold 8
 * characters although Parse takes only 6.
 */
#include "image/ChannelName.h"

#include <algorithm>
#include <optional>

#include "core/QuotedText.h"
#include "image/ChannelVocabulary.h"

namespace {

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

ChannelName::ChannelName(std::string_view text)
    : length_(static_cast<std::uint8_t>(std::min(text.size(), chars_.size()))) {
    // Positions after length_ keep their zeros; the defaulted comparison looks at the whole array
    // and relies on that.
    std::copy_n(text.begin(), length_, chars_.begin());
}

Result<ChannelName> ChannelName::Parse(std::string_view text) {
    if (text.size() > kNameLength) {
        return Failure{QuoteForMessage(text) + " is longer than 6 characters"};
    }
    const auto refused = std::find_if_not(text.begin(), text.end(), IsNameCharacter);
    if (refused != text.end()) {
        // CharacterAt gets the position, not the single char, so that the message can quote a
        // character of several bytes whole.
        const std::string_view character =
            CharacterAt(text, static_cast<std::size_t>(refused - text.begin()));
        return Failure{QuoteForMessage(text) + " holds '" + EscapeForMessage(character) +
                       "'; a name takes 0-9, A-Z, - and _"};
    }
    return ChannelName(text);
}

ChannelName ChannelName::FromSlot(NameSlotView slot) {
    std::string name;
    for (const std::uint8_t code : slot) {
        const std::optional<char> c = NameCodeToChar(code);
        if (!c) {
            break;
        }
        name += *c;
    }
    return ChannelName(name);
}

NameBytes ChannelName::Bytes() const {
    NameBytes slot;
    // Filling first marks the unused end: "A7-" becomes 10, 7, 36 and five bytes of 0xFF.
    slot.fill(0xFF);
    for (std::size_t i = 0; i < length_; ++i) {
        slot[i] = NameCharToCode(chars_[i]);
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
