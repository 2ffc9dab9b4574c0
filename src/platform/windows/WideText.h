#pragma once

#include <string>
#include <string_view>

// Paths and texts are UTF-8 inside the program and UTF-16 at every Windows call. Malformed input
// turns into U+FFFD rather than failing, so a message can always name what it got.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
