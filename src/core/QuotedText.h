#pragma once

#include <string>
#include <string_view>

// Input shown inside a message: control bytes and bytes that are no well-formed UTF-8 written as
// escapes (\t, \n, \r, \0, \xHH), and anything past 40 characters cut off with "...", so a NUL
// byte cannot end the message early, a file's stray bytes do not reach the terminal and a huge
// cell is not echoed whole. A character is never cut in two.
std::string EscapeForMessage(std::string_view text);

// A file name shown inside a message: escaped as EscapeForMessage does, but whole, so a name with
// a control byte or malformed UTF-8 cannot reach the terminal as it is, and any other name is
// shown byte for byte.
std::string EscapeFileName(std::string_view name);

// EscapeForMessage between double quotes.
std::string QuoteForMessage(std::string_view text);

// The character that starts at `text[at]`: its whole UTF-8 sequence when that is well-formed, else
// the one byte.
std::string_view CharacterAt(std::string_view text, std::size_t at);
