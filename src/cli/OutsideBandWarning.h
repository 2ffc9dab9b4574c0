#pragma once

#include <string>

#include "image/MemoryImage.h"

// The line a verb that sends `image` to a radio warns with when channels of its first
// `channelCount` rows lie outside the band Model Information sets, naming them; empty when none
// do (or the band byte names no band).
std::string OutsideBandWarning(const char* verb, const MemoryImage& image, int channelCount);
