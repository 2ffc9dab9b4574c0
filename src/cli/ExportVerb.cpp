/*
 * Turns the loaded channels into CSV text and sends it to a file or, without -o, to standard
 * output. The output path is checked before the conversion, so a refused one ends the command
 * before any row is reported as left out.
 */
#include "cli/ExportVerb.h"

#include <cstdio>
#include <optional>

#include "cli/CliSupport.h"
#include "core/QuotedText.h"
#include "files/csv/ChannelCsvWriter.h"
#include "files/plantext/PlanFile.h"
#include "platform/AtomicFile.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--output", "-o", "OUT.csv", "the file to write; without it the CSV goes to standard output"},
};

int RunExport(const ParsedOptions& args) {
    M35Contents loaded;
    if (const int status = LoadFileArgument(kExportVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    const std::optional<std::string> output = args.Value("--output");
    // Without -o there is no path to check. With it, the input is listed so that the CSV cannot
    // replace the plan it comes from.
    if (output) {
        if (const Status writable = CheckOutputFile(*output, {args.Positionals()[0]}); !writable) {
            return ReportFailure(writable.error());
        }
    }
    const ChannelCsvExport csv = WriteChannelCsv(loaded.image, loaded.channelCount);
    // These notices go to standard error, so they do not mix with CSV text on standard output, and
    // they leave the exit status alone.
    for (const int record : csv.leftOut) {
        // Record 0 is named Pr and the others by number, so record 7 is "row 7". The temporary
        // strings behind the c_str() calls live until the whole fprintf call is done.
        std::fprintf(stderr,
                     "%s: row %s has a TX but no RX frequency, which the channel CSV cannot hold; "
                     "left out\n",
                     EscapeFileName(args.Positionals()[0]).c_str(),
                     record == 0 ? "Pr" : std::to_string(record).c_str());
    }
    if (!output) {
        return PrintToStdout(csv.text);
    }
    const Status written = WriteFileAtomically(*output, csv.text);
    // The file name is put in front here, escaped like the other names in messages.
    return written ? kExitSuccess : ReportFailure(EscapeFileName(*output) + ": " + written.error());
}

}  // namespace

const CliVerb kExportVerb = {
    "export",
    "FILE.m35 [-o OUT.csv]",
    "write the channels as the channel CSV radio users exchange",
    "Writes every row of FILE.m35 that has an RX frequency, in row order, as the channel CSV that\n"
    "radio users exchange and other programmers and spreadsheets read: its 21 standard columns,\n"
    "Location 0 for the row Pr and 1 to 199 for the channels. Without -o the CSV goes to standard\n"
    "output. A row with a TX but no RX frequency cannot be written in this layout: it is left out\n"
    "and named on standard error. The lock is not part of the layout.\n"
    "\n"
    "example: rk350-cli export plan.m35 -o plan.csv\n",
    kOptions,
    RunExport};
