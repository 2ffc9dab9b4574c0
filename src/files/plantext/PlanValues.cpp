/*
 * Converts between an image and its texts, using the same entry lists both ways. Encoding starts
 * from a new image and overlays the model and band, then the options, then the rows, so what the
 * values leave out stays as the new image has it.
 */
#include "files/plantext/PlanValues.h"

#include "image/ModelSettings.h"

PlanValues DescribePlan(const MemoryImage& image, int channelCount) {
    PlanValues values;
    const std::uint8_t model = image[Settings::ModelType];
    const std::uint8_t band = image[Settings::BandIndex];
    values.model = model < kModelTypeEntries.size() ? kModelTypeEntries[model] : "";
    values.band = band < kBandEntries.size() ? kBandEntries[band] : "";
    const OptionSelection selection = LoadOptionalFeatures(image);
    for (const OptionDescriptor& option : OptionDescriptors()) {
        const int index = static_cast<int>(option.option);
        values.options[static_cast<std::size_t>(index)] =
            option.entries[static_cast<std::size_t>(selection[static_cast<std::size_t>(index)])];
    }
    // channelCount must not exceed kRecordCount, the size of rows; later rows keep their empty
    // texts.
    for (int r = 0; r < channelCount; ++r) {
        values.rows[static_cast<std::size_t>(r)] = DecodeChannelRow(image, r);
    }
    return values;
}

MemoryImage EncodePlan(const PlanValues& values, int channelCount) {
    MemoryImage image = MemoryImage::NewImage();
    // A missing value and a text that is no entry both become -1, which leaves the byte alone.
    StoreModelSelection(image, {values.model ? EntryIndex(kModelTypeEntries, *values.model) : -1,
                                values.band ? EntryIndex(kBandEntries, *values.band) : -1});
    // Starts from the image's own selection because the whole selection is stored back, including
    // options without a usable text.
    OptionSelection selection = LoadOptionalFeatures(image);
    for (const OptionDescriptor& option : OptionDescriptors()) {
        const auto index = static_cast<std::size_t>(option.option);
        if (values.options[index]) {
            const int entry = EntryIndex(option.entries, *values.options[index]);
            if (entry >= 0) {
                selection[index] = entry;
            }
        }
    }
    StoreOptionalFeatures(image, selection);
    for (int r = 0; r < channelCount; ++r) {
        EncodeChannelRow(image, r, values.rows[static_cast<std::size_t>(r)]);
    }
    return image;
}
