#include "cli/ChannelsVerb.h"

#include "cli/CliSupport.h"
#include "document/ChannelTableText.h"

namespace {

int RunChannels(const std::vector<std::string>& args) {
    std::string problem;
    const std::vector<std::string> files = Positionals(args, 1, problem);
    if (!problem.empty()) {
        return UsageError(kChannelsVerb, problem);
    }
    const M35LoadResult loaded = LoadM35File(files[0]);
    if (!loaded.ok()) {
        return Failure(loaded.error);
    }
    return PrintToStdout(FormatChannelTable(loaded.image, loaded.channelCount));
}

}  // namespace

const CliVerb kChannelsVerb = {
    "channels", "FILE.m35", "print the channel table, tab-separated",
    "Prints the channel table as a window shows it after opening FILE.m35: a line of the eight\n"
    "column headers, then one line per row (label, RX, TX, decode tone, encode tone, power, lock,\n"
    "name), separated by tabs. The output is the table format that `rk350-cli apply` reads.\n"
    "\n"
    "example: rk350-cli channels plan.m35 > plan.tsv\n",
    RunChannels};
