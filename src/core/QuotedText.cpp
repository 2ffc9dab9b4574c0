/*
 * Makes input fit for display by walking it one character at a time. CharacterAt decides what a
 * character is: a well-formed UTF-8 sequence, or else a single byte. Escaped copies the sequences
 * as they are and sends single bytes through AppendEscaped. The public functions differ in how
 * many characters they allow and in what they put around the result.
 */
#include "core/QuotedText.h"

#include <array>
#include <cstdint>

namespace {

// Counts characters of the input, so escapes can make the text shown longer than this.
constexpr std::size_t kShownCharacters = 40;

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\0':
            out += "\\0";
            return;
        default:
            break;
    }
    // Plain char may be signed, and a byte from 0x80 up would then be negative and pass for less
    // than 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
        constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
        // Byte 0x1B becomes \x1B: the high four bits pick the first digit, the low four the
        // second.
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
        return;
    }
    out += c;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte unchecked, so `text` must not be empty.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte, which rules out overlong forms
    std::uint8_t high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // After lead 0xF4 a second byte above 0x8F would go past U+10FFFF, the last code point.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is compared first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read. E2 82 AC gives 3, E2 82 alone gives 0.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string_view CharacterAt(std::string_view text, std::size_t at) {
    const std::size_t length = Utf8SequenceLength(text.substr(at));
    // At least one byte is taken, so a loop that steps by the returned size moves on even through
    // malformed text.
    return text.substr(at, length > 0 ? length : 1);
}

namespace {

// The escaped form of `text`'s first `characters` characters; `at` ends where they end.
std::string Escaped(std::string_view text, std::size_t characters, std::size_t& at) {
    std::string out;
    at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < characters; ++shown) {
        const std::string_view character = CharacterAt(text, at);
        // More than one byte means a well-formed sequence, which is copied unchanged; a single
        // byte is ASCII or malformed and may need an escape.
        if (character.size() > 1) {
            out += character;
        } else {
            AppendEscaped(out, character.front());
        }
        at += character.size();
    }
    return out;
}

}  // namespace

std::string EscapeForMessage(std::string_view text) {
    std::size_t at = 0;
    std::string out = Escaped(text, kShownCharacters, at);
    // Input left over means the limit was reached; a text of exactly 40 characters gets no dots.
    if (at < text.size()) {
        out += "...";
    }
    return out;
}

std::string EscapeFileName(std::string_view name) {
    std::size_t at = 0;
    // A name never has more characters than bytes, so its size as the limit cuts nothing off.
    return Escaped(name, name.size(), at);
}

std::string QuoteForMessage(std::string_view text) {
    return "\"" + EscapeForMessage(text) + "\"";
}
