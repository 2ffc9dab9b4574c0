/*
 * Translates a fault's text form into a RadioFault and lists the forms it accepts. Both jobs use
 * the same tables, so a mode added to a table is parsed and listed together. The texts fall into
 * three groups: a bare name, a name with a block position, and a name with an image address.
 */
#include "virtualradio/RadioFault.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "protocol/BlockMap.h"
#include "protocol/RadioProtocol.h"

namespace {

// A whole number after `prefix` in `text` (hex after 0x when `hexAllowed`), or -1.
int NumberAfter(std::string_view text, std::string_view prefix, bool hexAllowed) {
    // Equal length means that nothing follows the prefix, so "no-ack-at=" alone gives -1.
    if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) {
        return -1;
    }
    text.remove_prefix(prefix.size());
    int base = 10;
    // A bare "0x" stays decimal and is refused below, because parsing stops at the x.
    if (hexAllowed && text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number must fill the rest of the text: "12a", a value too big for int and "-5" all give
    // -1.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return -1;
    }
    return value;
}

constexpr std::array<std::pair<const char*, RadioFaultKind>, 3> kPlain = {{
    {"silent", RadioFaultKind::Silent},
    {"greeting-noise", RadioFaultKind::GreetingNoise},
    {"bad-confirm", RadioFaultKind::BadConfirm},
}};
constexpr std::array<std::pair<const char*, RadioFaultKind>, 3> kAtPosition = {{
    {"short-reply-at=", RadioFaultKind::ShortReplyAt},
    {"no-ack-at=", RadioFaultKind::NoAckAt},
    {"disconnect-at=", RadioFaultKind::DisconnectAt},
}};
constexpr const char* kCorruptAt = "corrupt-at=";

}  // namespace

std::vector<std::string> RadioFaultModes() {
    std::vector<std::string> modes;
    for (const auto& plain : kPlain) {
        modes.emplace_back(plain.first);
    }
    for (const auto& atPosition : kAtPosition) {
        modes.emplace_back(atPosition.first);
    }
    modes.emplace_back(kCorruptAt);
    return modes;
}

std::optional<RadioFault> ParseRadioFault(const std::string& text) {
    for (const auto& [name, kind] : kPlain) {
        // Plain names must match in full, while the forms below match by prefix.
        if (text == name) {
            return RadioFault{kind, -1};
        }
    }
    for (const auto& [prefix, kind] : kAtPosition) {
        if (text.rfind(prefix, 0) != 0) {
            continue;
        }
        const int position = NumberAfter(text, prefix, false);
        // A known prefix with a bad number ends the search here; no later form is tried.
        if (position < 0 || position >= kBlockCount) {
            return std::nullopt;
        }
        return RadioFault{kind, position};
    }
    if (text.rfind(kCorruptAt, 0) == 0) {
        const int address = NumberAfter(text, kCorruptAt, true);
        // The sign is tested before the cast, which would turn -1 into a huge address.
        // "corrupt-at=0x1F" gives address 31, provided a transfer covers it.
        if (address < 0 || !BlockMap::IsTransferred(static_cast<std::size_t>(address))) {
            return std::nullopt;
        }
        return RadioFault{RadioFaultKind::CorruptAt, -1, address};
    }
    return std::nullopt;
}
