#include "core/QuotedText.h"

#include <array>

namespace {

constexpr std::size_t kShownCharacters = 40;

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a lead byte announces; 1 for a byte that leads none.
std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF4) {
        return 4;
    }
    if (byte >= 0xE0) {
        return byte <= 0xEF ? 3 : 1;
    }
    return byte >= 0xC2 ? 2 : 1;
}

// `alone`: the byte is a character of its own, so one at 0x80 or above belongs to no UTF-8
// character and is escaped too.
void AppendEscaped(std::string& out, char c, bool alone) {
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
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (alone && byte >= 0x80)) {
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

std::string_view CharacterAt(std::string_view text, std::size_t at) {
    const std::size_t length = SequenceLength(text[at]);
    if (at + length > text.size()) {
        return text.substr(at, 1);
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsUtf8Continuation(text[at + i])) {
            return text.substr(at, 1);
        }
    }
    return text.substr(at, length);
}

std::string EscapeForMessage(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < kShownCharacters; ++shown) {
        const std::string_view character = CharacterAt(text, at);
        for (const char c : character) {
            AppendEscaped(out, c, character.size() == 1);
        }
        at += character.size();
    }
    if (at < text.size()) {
        out += "...";
    }
    return out;
}

std::string QuoteForMessage(std::string_view text) {
    return "\"" + EscapeForMessage(text) + "\"";
}
