#pragma once

#include <string>
#include <vector>

#include "image/MemoryImage.h"

// One line of what `info` prints: a label of the settings dialogs and the entry they show.
struct InfoLine {
    std::string label;
    std::string entry;
};

// Model, band, channel count and the sixteen options in the dialogs' order, with the labels and
// entry texts of the two settings dialogs; a byte that selects no entry shows as
// "(no entry: the byte holds N)".
std::vector<InfoLine> DescribeImage(const MemoryImage& image, int channelCount);
