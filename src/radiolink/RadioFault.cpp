/*
 * Turns a fault's text into a RadioFault by trying the exact names first and then the prefixes
 * that carry a block position. Names without a position get -1, and text matching neither table
 * gives no value.
 */
#include "radiolink/RadioFault.h"

#include <array>
#include <charconv>
#include <utility>

#include "radiolink/RadioProtocol.h"

std::optional<RadioFault> ParseRadioFault(const std::string& text) {
    static constexpr std::array<std::pair<const char*, RadioFaultKind>, 3> kPlain = {{
        {"silent", RadioFaultKind::Silent},
        {"greeting-noise", RadioFaultKind::GreetingNoise},
        {"bad-confirm", RadioFaultKind::BadConfirm},
    }};
    static constexpr std::array<std::pair<const char*, RadioFaultKind>, 3> kAtPosition = {{
        {"short-reply-at=", RadioFaultKind::ShortReplyAt},
        {"no-ack-at=", RadioFaultKind::NoAckAt},
        {"disconnect-at=", RadioFaultKind::DisconnectAt},
    }};
    for (const auto& [name, kind] : kPlain) {
        if (text == name) {
            return RadioFault{kind, -1};
        }
    }
    for (const auto& [prefix, kind] : kAtPosition) {
        const std::string_view head(prefix);
        // At least one character must follow the prefix.
        if (text.size() <= head.size() || text.compare(0, head.size(), head) != 0) {
            continue;
        }
        int position = -1;
        const char* first = text.data() + head.size();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, position);
        // The whole remainder must be a number in range: "no-ack-at=12" gives position 12, while
        // "no-ack-at=12x" stops at the x and is refused.
        if (error != std::errc() || end != last || position < 0 || position >= kBlockCount) {
            return std::nullopt;
        }
        return RadioFault{kind, position};
    }
    return std::nullopt;
}
