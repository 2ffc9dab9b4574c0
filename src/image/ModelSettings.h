#pragma once

#include <array>

#include "image/MemoryImage.h"

// The Model Information dialog's two lists and their bytes (ModelType, BandIndex).
inline constexpr const char* kModelTypeLabel = "Model Type";
inline constexpr const char* kBandLabel = "Frequency";
inline constexpr std::array<const char*, 2> kModelTypeEntries = {"RK-350A", "RK-350B"};
inline constexpr std::array<const char*, 6> kBandEntries = {"VHF: 136-174MHz", "UHF: 400-480MHz",
                                                            "136 - 174MHz",    "200 - 299MHz",
                                                            "300 - 480MHz",    "400 - 550MHz"};

struct ModelSelection {
    int modelType = -1;  // entry index, -1 when the byte selects no entry
    int band = -1;
};

// Which entries the dialog shows when it opens: a ModelType above 1 selects no model entry and then
// no band either (the band list stays empty); a BandIndex above 5 selects no band entry.
ModelSelection LoadModelSelection(const MemoryImage& image);

// What OK stores: each selected index as one byte; -1 keeps the byte's previous value.
void StoreModelSelection(MemoryImage& image, ModelSelection selection);
