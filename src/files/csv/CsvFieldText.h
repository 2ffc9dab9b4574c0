#pragma once

#include <string_view>

// Small text helpers for reading the fields of a CSV line.

// Equal without regard to ASCII case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
