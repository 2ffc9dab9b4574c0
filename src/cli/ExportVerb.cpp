#include "cli/ExportVerb.h"

#include <cstdio>
#include <optional>

#include "cli/CliSupport.h"
#include "document/AtomicFile.h"
#include "document/ChannelCsvWriter.h"
#include "document/M35File.h"

namespace {

int RunExport(const std::vector<std::string>& args) {
    std::optional<std::string> output;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 == args.size()) {
                return UsageError(kExportVerb, args[i] + " needs a file name");
            }
            output = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    M35LoadResult loaded;
    if (const int status = LoadFileArgument(kExportVerb, rest, loaded); status != kExitSuccess) {
        return status;
    }
    const ChannelCsvExport csv = WriteChannelCsv(loaded.image, loaded.channelCount);
    for (const int record : csv.leftOut) {
        std::fprintf(stderr,
                     "%s: row %s has a TX but no RX frequency, which the channel CSV cannot hold; "
                     "left out\n",
                     rest[0].c_str(), record == 0 ? "Pr" : std::to_string(record).c_str());
    }
    if (!output) {
        return PrintToStdout(csv.text);
    }
    const std::string reason = WriteFileAtomically(*output, csv.text);
    return reason.empty() ? kExitSuccess : Failure(*output + ": " + reason);
}

}  // namespace

const CliVerb kExportVerb = {
    "export", "FILE.m35 [-o OUT.csv]", "write the channels as the channel CSV radio users exchange",
    "Writes every row of FILE.m35 that has an RX frequency, in row order, as the channel CSV that\n"
    "radio users exchange and other programmers and spreadsheets read: its 21 standard columns,\n"
    "Location 0 for the row Pr and 1 to 199 for the channels. Without -o the CSV goes to standard\n"
    "output. A row with a TX but no RX frequency cannot be written in this layout: it is left out\n"
    "and named on standard error. The lock is not part of the layout.\n"
    "\n"
    "example: rk350-cli export plan.m35 -o plan.csv\n",
    RunExport};
