/*
 * Reads the model, band and options out of an image and pairs each with its label. The order is
 * fixed, with model type, band and channel count first and the options after them; ComparePlans
 * relies on it when it matches two lists by position.
 */
#include "files/ImageInfo.h"

#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"

namespace {

// An entry's text, or what stands in the byte when it selects none.
template <typename Entries>
std::string EntryText(const Entries& entries, int index, std::uint8_t byte) {
    // A negative index no longer tells which value was stored, so the raw byte is passed along for
    // the message.
    if (index < 0) {
        return "(no entry: the byte holds " + std::to_string(byte) + ")";
    }
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace

std::vector<InfoLine> DescribeImage(const MemoryImage& image, int channelCount) {
    const ModelSelection model = LoadModelSelection(image);
    std::vector<InfoLine> lines = {
        {kModelTypeLabel,
         EntryText(kModelTypeEntries, model.modelType, image[Settings::ModelType])},
        {kBandLabel, EntryText(kBandEntries, model.band, image[Settings::BandIndex])},
        {"Channels", std::to_string(channelCount)},
    };
    const OptionSelection options = LoadOptionalFeatures(image);
    for (const OptionDescriptor& option : OptionDescriptors()) {
        lines.push_back(
            {option.label,
             option.entries[static_cast<std::size_t>(options[static_cast<int>(option.option)])]});
    }
    return lines;
}
