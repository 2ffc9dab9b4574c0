#include "docgen/RoffText.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The code point of the UTF-8 sequence at `text[i]`, advancing `i` past it. A byte that starts
// no valid sequence stands for itself, so nothing is lost.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return byte;
    }
    std::uint32_t code = byte & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return byte;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    i += static_cast<std::size_t>(length);
    return code;
}

std::string EscapeCharacters(std::string_view text) {
    std::string out;
    bool bold = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\[u%04X]",
                          static_cast<unsigned>(NextCodePoint(text, i)));
            out += escaped;
            continue;
        }
        ++i;
        switch (c) {
            case '\\':
                out += "\\e";
                break;
            case '-':
                out += "\\-";
                break;
            case '`':
                out += bold ? "\\fR" : "\\fB";
                bold = !bold;
                break;
            default:
                out += c;
        }
    }
    if (bold) {
        out += "\\fR";
    }
    return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool StartsExample(std::string_view line) {
    return line.starts_with("example:") || line.starts_with("examples:");
}

}  // namespace

std::string RoffInline(std::string_view text) {
    return EscapeCharacters(text);
}

std::string RoffText(std::string_view text) {
    std::string out;
    for (const std::string_view line : Lines(text)) {
        if (line.starts_with('.') || line.starts_with('\'')) {
            out += "\\&";
        }
        out += EscapeCharacters(line);
        out += '\n';
    }
    return out;
}

std::string RoffHelp(std::string_view help) {
    std::string out = ".PP\n";
    bool verbatim = false;
    bool inExample = false;
    bool paragraphOpen = true;
    for (const std::string_view line : Lines(help)) {
        if (line.empty()) {
            if (verbatim) {
                out += ".fi\n";
                verbatim = false;
            }
            inExample = false;
            paragraphOpen = false;
            continue;
        }
        inExample = inExample || StartsExample(line);
        const bool kept = inExample || line.starts_with(' ');
        if (!paragraphOpen) {
            out += ".PP\n";
            paragraphOpen = true;
        }
        if (kept != verbatim) {
            out += kept ? ".nf\n" : ".fi\n";
            verbatim = kept;
        }
        out += RoffText(line);
    }
    if (verbatim) {
        out += ".fi\n";
    }
    return out;
}

std::string RoffOptions(std::span<const OptionSpec> options) {
    std::string out;
    for (const OptionSpec& option : options) {
        out += ".TP\n";
        if (option.shortName != nullptr) {
            out += "\\fB" + EscapeCharacters(option.shortName) + "\\fR, ";
        }
        out += "\\fB" + EscapeCharacters(option.name) + "\\fR";
        if (option.valueName != nullptr) {
            out += " \\fI" + EscapeCharacters(option.valueName) + "\\fR";
        }
        out += '\n';
        out += RoffText(option.help);
    }
    return out;
}
