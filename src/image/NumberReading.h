#pragma once

#include <string_view>

// How texts are read as numbers, independent of the locale.

// The longest leading part of `text` that forms a decimal number (leading blanks, an optional sign,
// digits with an optional decimal point, an optional exponent); 0 when there is none.
double ReadNumber(std::string_view text);

// Leading blanks, an optional sign and digits; 0 when there are none. Saturates instead of
// overflowing.
long ReadWholeNumber(std::string_view text);
