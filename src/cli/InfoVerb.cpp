#include "cli/InfoVerb.h"

#include "cli/CliSupport.h"
#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"

namespace {

// An entry's text, or what stands in the byte when it selects none.
template <typename Entries>
std::string EntryText(const Entries& entries, int index, std::uint8_t byte) {
    if (index < 0) {
        return "(no entry: the byte holds " + std::to_string(byte) + ")";
    }
    return entries[static_cast<std::size_t>(index)];
}

int RunInfo(const ParsedOptions& args) {
    M35Contents loaded;
    if (const int status = LoadFileArgument(kInfoVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    const MemoryImage& image = loaded.image;
    const ModelSelection model = LoadModelSelection(image);
    std::string text = std::string(kModelTypeLabel) + ": " +
                       EntryText(kModelTypeEntries, model.modelType, image[Settings::ModelType]) +
                       "\n";
    text += std::string(kBandLabel) + ": " +
            EntryText(kBandEntries, model.band, image[Settings::BandIndex]) + "\n";
    text += "Channels: " + std::to_string(loaded.channelCount) + "\n";
    const OptionSelection options = LoadOptionalFeatures(image);
    for (const OptionDescriptor& option : OptionDescriptors()) {
        text += std::string(option.label) + ": " +
                option.entries[static_cast<std::size_t>(options[static_cast<int>(option.option)])] +
                "\n";
    }
    return PrintToStdout(text);
}

}  // namespace

const CliVerb kInfoVerb = {
    "info",
    "FILE.m35",
    "print the model, band, channel count and the sixteen options",
    "Prints what the Model Information and Optional Features dialogs show for FILE.m35, one\n"
    "\"label: entry\" line each, with the channel count the table shows between them.\n",
    {},
    RunInfo};
