#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "image/Frequency.h"
#include "image/MemoryImage.h"

// A band of Model Information's band list: both edges inside, in units of 10 Hz.
struct FrequencyBand {
    long low;
    long high;
    const char* entry;  // the list's text, e.g. "VHF: 136-174MHz"
};

// The band that entry `bandIndex` of the list names; none for an index that names no entry.
std::optional<FrequencyBand> BandOf(int bandIndex);

// True when `bytes` hold a frequency outside `band`; an unset frequency lies in no band's way.
bool LiesOutside(const FrequencyBand& band, FrequencyView bytes);
bool LiesOutside(const FrequencyBand& band, Frequency frequency);

struct ChannelOutsideBand {
    int record;
    bool rxOutside;
    bool txOutside;
    bool operator==(const ChannelOutsideBand&) const = default;
};

// Records 0 to channelCount - 1 whose RX or TX lie outside the band the image's BandIndex names,
// in record order; none when BandIndex names no band.
std::vector<ChannelOutsideBand> ChannelsOutsideBand(const MemoryImage& image, int channelCount);

// "N channels lie outside the band ENTRY set in Model Information" ("1 channel lies" for one).
std::string OutsideBandText(std::size_t count, const FrequencyBand& band);
