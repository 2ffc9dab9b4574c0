#pragma once

#include <string_view>

// Whether `a` sorts before `b` when runs of digits compare as numbers: "ttyUSB2" before
// "ttyUSB10", "COM2" before "COM10". Other characters compare as bytes.
bool NaturalLess(std::string_view a, std::string_view b);
