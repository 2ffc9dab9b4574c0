#pragma once

#include <string>
#include <string_view>

// Input shown inside a message: control bytes, and bytes that belong to no UTF-8 character,
// written as escapes (\t, \n, \r, \0, \xHH), and anything past 40 characters cut off with "...",
// so a NUL byte cannot end the message early, a terminal obeys no control sequence from it and a
// huge cell is not echoed whole. A character is never cut in two.
std::string EscapeForMessage(std::string_view text);

// EscapeForMessage between double quotes.
std::string QuoteForMessage(std::string_view text);

// The UTF-8 character that starts at `text[at]` (one byte where the bytes form none), as the
// input holds it.
std::string_view CharacterAt(std::string_view text, std::size_t at);
