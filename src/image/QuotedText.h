#pragma once

#include <string>
#include <string_view>

// Input shown inside a message: control bytes written as escapes (\t, \n, \r, \0, \xHH), and
// anything past 40 bytes cut off with "...", so a NUL byte cannot end the message early and a
// huge cell is not echoed whole.
std::string EscapeForMessage(std::string_view text);

// EscapeForMessage between double quotes.
std::string QuoteForMessage(std::string_view text);
