#pragma once

#include "image/MemoryImage.h"

// How many of records 0 to channelCount - 1 are channels in use: they hold an RX or a TX
// frequency (a name alone is none).
int ChannelsInUse(const MemoryImage& image, int channelCount);
