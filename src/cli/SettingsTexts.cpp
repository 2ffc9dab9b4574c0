#include "cli/SettingsTexts.h"

#include "image/ModelSettings.h"

namespace {

// An entry's text, or what stands in the byte when it selects none (`index` < 0).
template <typename Entries>
std::string EntryText(const Entries& entries, int index, std::uint8_t byte) {
    if (index < 0) {
        return "(no entry: the byte holds " + std::to_string(byte) + ")";
    }
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace

std::string ModelTypeText(const MemoryImage& image) {
    return EntryText(kModelTypeEntries, LoadModelSelection(image).modelType,
                     image[Settings::ModelType]);
}

std::string BandText(const MemoryImage& image) {
    return EntryText(kBandEntries, LoadModelSelection(image).band, image[Settings::BandIndex]);
}
