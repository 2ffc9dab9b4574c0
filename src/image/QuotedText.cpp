/*
 * Makes input text fit to show inside a message: it is first cut to at most 40 bytes, then its
 * control bytes are written as escapes. The limit counts input bytes, so the escaped result can be
 * longer.
 */
#include "image/QuotedText.h"

#include <array>

namespace {

constexpr std::size_t kShownBytes = 40;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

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
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20,
    // so the comparison is done unsigned.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
        return;
    }
    out += c;
}

}  // namespace

std::string EscapeForMessage(std::string_view text) {
    std::string_view shown = text;
    if (shown.size() > kShownBytes) {
        // Never cut a UTF-8 character in two.
        std::size_t cut = kShownBytes;
        // text[cut] is the first byte left out. With a three-byte character at 39 to 41, text[40]
        // is a continuation byte, so cut drops to 39 and the whole character goes.
        while (cut > 0 && IsUtf8Continuation(text[cut])) {
            --cut;
        }
        shown = text.substr(0, cut);
    }
    std::string out;
    for (const char c : shown) {
        AppendEscaped(out, c);
    }
    if (shown.size() < text.size()) {
        out += "...";
    }
    return out;
}

std::string QuoteForMessage(std::string_view text) {
    return "\"" + EscapeForMessage(text) + "\"";
}
