/*
 * Loads the image named on the command line and prints one "label: entry" line for each item
 * DescribeImage returns.
 */
#include "cli/InfoVerb.h"

#include "cli/CliSupport.h"
#include "files/ImageInfo.h"

namespace {

int RunInfo(const ParsedOptions& args) {
    M35Contents loaded;
    // LoadFileArgument fills loaded only on success; otherwise its status is passed on unchanged,
    // with no further message from here.
    if (const int status = LoadFileArgument(kInfoVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    std::string text;
    for (const InfoLine& line : DescribeImage(loaded.image, loaded.channelCount)) {
        text += line.label + ": " + line.entry + "\n";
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
