/*
 * Computes each byte from its address and the seed, wrapping at 256.
 */
#include "support/PatternImage.h"

MemoryImage PatternImage(std::uint8_t seed) {
    MemoryImage image;
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // The shifted term keeps 256-byte blocks from repeating: with seed 0, address 256 gives
        // 1792 + 1, stored as 1.
        image[a] = static_cast<std::uint8_t>((a * 7 + (a >> 8) + seed) & 0xFF);
    }
    return image;
}
