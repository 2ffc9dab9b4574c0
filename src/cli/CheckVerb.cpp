/*
 * Finds the band from a byte of the image, collects the channels outside it and turns the result
 * into an exit status. The rows go to standard output and the remarks to standard error, so a
 * redirected list holds rows only.
 */
#include "cli/CheckVerb.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "core/QuotedText.h"
#include "image/BandCheck.h"
#include "image/ChannelRow.h"

namespace {

// Exit statuses of its own, as a comparison has them: a file that does not open is trouble (2),
// not a finding (1).
enum CheckExit { kCheckInside = 0, kCheckOutside = 1, kCheckTrouble = 2 };

int RunCheck(const ParsedOptions& args) {
    if (const Status one = args.ExpectPositionals(1); !one) {
        // UsageError returns kExitUsage, which is 2 and so agrees with kCheckTrouble.
        return UsageError(kCheckVerb, one.error());
    }
    const std::string& path = args.Positionals()[0];
    const Result<M35Contents> file = LoadPlanFile(path);
    if (!file) {
        // The returned status is dropped on purpose: it is 1, which here would mean that channels
        // lie outside the band.
        ReportFailure(file.error());
        return kCheckTrouble;
    }
    const M35Contents& loaded = file.value();
    const int bandIndex = loaded.image[Settings::BandIndex];
    const std::optional<FrequencyBand> band = BandOf(bandIndex);
    if (!band) {
        std::fprintf(stderr,
                     "rk350-cli check: %s: the band byte holds %d, which names no band of Model "
                     "Information; nothing is checked\n",
                     EscapeFileName(path).c_str(), bandIndex);
        // Without a band there is nothing to compare, so the status is the same 0 as for a file
        // with no findings; only the message on standard error tells the two apart.
        return kCheckInside;
    }
    const std::vector<ChannelOutsideBand> outside =
        ChannelsOutsideBand(loaded.image, loaded.channelCount);
    std::string lines;
    for (const ChannelOutsideBand& channel : outside) {
        // Decodes the record into the table's cell texts, so the frequencies are printed as text
        // from the row and not formatted here a second time.
        const ChannelRowTexts row = DecodeChannelRow(loaded.image, channel.record);
        lines +=
            ChannelRowLabel(channel.record) + "\t" + row[ColumnRx] + "\t" + row[ColumnTx] + "\n";
    }
    // Runs for an empty list too. A failed write comes back as 1 and is turned into 2, again to
    // keep 1 for findings.
    if (PrintToStdout(lines) != kExitSuccess) {
        return kCheckTrouble;
    }
    if (outside.empty()) {
        return kCheckInside;
    }
    // The summary follows the rows, once they have been written and flushed.
    std::fprintf(stderr, "rk350-cli check: %s: %s\n", EscapeFileName(path).c_str(),
                 OutsideBandText(outside.size(), *band).c_str());
    return kCheckOutside;
}

}  // namespace

const CliVerb kCheckVerb = {
    "check",
    "FILE.m35",
    "list the channels outside the band that Model Information sets",
    "Lists the channels of FILE.m35 whose RX or TX frequency lies outside the band chosen in\n"
    "Model Information (e.g. VHF: 136-174MHz, both edges inside), one line each: label, RX, TX,\n"
    "separated by tabs as `rk350-cli channels` prints them. A band byte that names no band\n"
    "checks nothing.\n"
    "Exit status: 0 every channel lies inside, 1 some lie outside, 2 the command line is wrong\n"
    "or FILE.m35 does not open.\n",
    {},
    RunCheck};
