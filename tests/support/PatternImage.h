#pragma once

#include <cstdint>

#include "image/MemoryImage.h"

// An image whose every byte follows from its address and `seed`, distinct enough to tell whose
// image and which address a byte came from. Tests set the bytes their case depends on (the model
// type, the model-check byte) themselves.
MemoryImage PatternImage(std::uint8_t seed);
