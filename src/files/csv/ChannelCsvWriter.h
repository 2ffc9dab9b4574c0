#pragma once

#include <string>
#include <vector>

#include "image/MemoryImage.h"

struct ChannelCsvExport {
    std::string text;      // the header line and one line per channel, each ending in LF
    int channelCount = 0;  // the lines after the header
    std::vector<int>
        leftOut;  // records with a TX but no RX frequency, which the layout cannot hold
};

// The first `rowCount` rows of `image` that have an RX frequency, in row order, as the channel CSV
// in its 21 standard columns; Location is the record number (0 for "Pr"). The lock is not part of
// the layout.
[[nodiscard]] ChannelCsvExport WriteChannelCsv(const MemoryImage& image, int rowCount);
