#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "image/ChannelRow.h"
#include "image/MemoryImage.h"
#include "image/OptionalFeatures.h"

// A plan as its text states it: model, band, options and the channel rows as the window shows
// them. A value a hand-written text leaves out is nullopt and keeps the new image's entry.
struct PlanValues {
    std::optional<std::string> model;
    std::optional<std::string> band;
    std::array<std::optional<std::string>, kOptionCount> options;  // by static_cast<int>(Option)
    std::vector<ChannelRowTexts> rows = std::vector<ChannelRowTexts>(kRecordCount);  // by record
};

// What the image shows: model and band as Model Information's entries (empty where the byte
// selects none), every option's entry, and rows 0 to channelCount - 1 as the table decodes them.
PlanValues DescribePlan(const MemoryImage& image, int channelCount);

// The image those values alone give: a new image, the model and band stored as Model Information
// stores them (a text that is no entry keeps the new image's byte), the options as Optional
// Features' OK stores them, and rows 0 to channelCount - 1 committed as the table commits them.
MemoryImage EncodePlan(const PlanValues& values, int channelCount);

// The index of `text` among `entries`, or -1.
template <typename Entries>
int EntryIndex(const Entries& entries, const std::string& text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (text == entries[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
