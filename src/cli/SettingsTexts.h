#pragma once

#include <string>

#include "image/MemoryImage.h"

// The Model Information dialog's entries for the image's model type and band, as `info` and
// `backups` print them; a byte that selects no entry says so.
std::string ModelTypeText(const MemoryImage& image);
std::string BandText(const MemoryImage& image);
