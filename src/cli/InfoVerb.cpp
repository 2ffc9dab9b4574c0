#include "cli/InfoVerb.h"

#include "cli/CliSupport.h"
#include "cli/SettingsTexts.h"
#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"

namespace {

int RunInfo(const ParsedOptions& args) {
    M35Contents loaded;
    if (const int status = LoadFileArgument(kInfoVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    const MemoryImage& image = loaded.image;
    std::string text = std::string(kModelTypeLabel) + ": " + ModelTypeText(image) + "\n";
    text += std::string(kBandLabel) + ": " + BandText(image) + "\n";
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
