/*
 * Loads the one file argument and prints its channel table in a single write to standard output.
 */
#include "cli/ChannelsVerb.h"

#include "cli/CliSupport.h"
#include "files/ChannelTableText.h"

namespace {

int RunChannels(const ParsedOptions& args) {
    M35Contents loaded;
    // Any status but success has already been reported by LoadFileArgument, so it is only passed
    // on; printing here again would repeat the message. After success `loaded` holds the file.
    if (const int status = LoadFileArgument(kChannelsVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    return PrintToStdout(FormatChannelTable(loaded.image, loaded.channelCount));
}

}  // namespace

const CliVerb kChannelsVerb = {
    "channels",
    "FILE.m35",
    "print the channel table, tab-separated",
    "Prints the channel table as a window shows it after opening FILE.m35: a line of the eight\n"
    "column headers, then one line per row (label, RX, TX, decode tone, encode tone, power, lock,\n"
    "name), separated by tabs. The output is the table format that `rk350-cli apply` reads.\n"
    "\n"
    "example: rk350-cli channels plan.m35 > plan.tsv\n",
    {},
    RunChannels};
