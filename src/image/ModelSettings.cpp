/*
 * Converts between the dialog's two list indexes and their image bytes, with -1 meaning no
 * selection in both directions.
 */
#include "image/ModelSettings.h"

#include <cstdint>

ModelSelection LoadModelSelection(const MemoryImage& image) {
    ModelSelection selection;
    const std::uint8_t model = image[Settings::ModelType];
    if (model >= kModelTypeEntries.size()) {
        return selection;
    }
    selection.modelType = model;
    const std::uint8_t band = image[Settings::BandIndex];
    if (band < kBandEntries.size()) {
        selection.band = band;
    }
    return selection;
}

void StoreModelSelection(MemoryImage& image, ModelSelection selection) {
    // Skipping -1 lets a byte that no entry matches survive loading and storing an untouched
    // selection.
    if (selection.modelType >= 0) {
        image[Settings::ModelType] = static_cast<std::uint8_t>(selection.modelType);
    }
    if (selection.band >= 0) {
        image[Settings::BandIndex] = static_cast<std::uint8_t>(selection.band);
    }
}
