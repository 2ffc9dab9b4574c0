#pragma once

#include <string>
#include <string_view>

// `text` in double quotes for a message line: control characters and bytes that are not UTF-8
// shown as \xNN, and anything past 40 bytes as "...", so a line stays one short line whatever a
// file holds.
std::string QuotedText(std::string_view text);
