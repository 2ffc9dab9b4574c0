/*
 * Makes arbitrary bytes fit for a message line: printable ASCII and well-formed UTF-8 sequences
 * pass as they are, and a byte that fits neither is escaped alone. The scan then goes on at the
 * very next byte, so one bad byte does not spoil the text after it.
 */
#include "document/QuotedText.h"

#include <cstdint>

namespace {

constexpr std::size_t kShownBytes = 40;

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Needs a non-empty text, which the loop in QuotedText ensures.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte, which rules out overlong forms
    std::uint8_t high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they count as malformed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so the second byte is read only when it exists.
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

void AppendEscaped(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

}  // namespace

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    // The limit is tested between sequences, never inside one: a four-byte sequence starting at
    // index 39 is kept whole, and the scan stops at 43.
    while (i < text.size() && i < kShownBytes) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[i++];
        } else if (const std::size_t length = Utf8SequenceLength(text.substr(i)); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscaped(out, byte);
            ++i;
        }
    }
    if (i < text.size()) {
        out += "...";
    }
    return out + "\"";
}
