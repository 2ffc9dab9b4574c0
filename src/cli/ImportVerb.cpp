/*
 * Imports a channel CSV in two stages: PlanChannelCsvImport works out a placement and a list of
 * notes from the text, and StorePlacedChannels then puts the placement into the image. Between the
 * two, RunImport reports the notes and decides whether refused lines stop the import. The output
 * file is written last, so each earlier failure returns with it unwritten.
 */
#include "cli/ImportVerb.h"

#include <cstdio>
#include <optional>

#include "cli/CliSupport.h"
#include "core/QuotedText.h"
#include "files/csv/ChannelCsvImport.h"
#include "files/plantext/PlanFile.h"
#include "platform/WholeFile.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--output", "-o", "OUT.m35", "the file to write (required)"},
    {"--into", nullptr, "BASE.m35", "set the channels on this image instead of a new one"},
    {"--append", nullptr, nullptr,
     "ignore Location and put the channels, in file order, into the rows\nfrom 1 on that hold "
     "neither a frequency nor a name"},
    {"--skip-invalid", nullptr, nullptr, "import the other lines when some are refused"},
};

int RunImport(const ParsedOptions& args) {
    // The option is checked before the positional argument, so a line that lacks both is told
    // about -o first.
    const std::optional<std::string> output = args.Value("--output");
    if (!output) {
        return UsageError(kImportVerb, "missing -o OUT.m35");
    }
    if (const Status one = args.ExpectPositionals(1); !one) {
        return UsageError(kImportVerb, one.error());
    }
    const std::string& csv = args.Positionals()[0];
    // BASE.m35 is edited in place, so the output may replace it; the CSV may not be replaced.
    if (const Status writable = CheckOutputFile(*output, {csv}); !writable) {
        return ReportFailure(writable.error());
    }
    const bool append = args.Has("--append");
    // Without --into this stays as default-constructed, and its image and channelCount are what
    // the import starts from; with --into both come from the loaded file.
    M35Contents base;
    if (const std::optional<std::string> into = args.Value("--into")) {
        Result<M35Contents> loaded = LoadPlanFile(*into);
        if (!loaded) {
            return ReportFailure(loaded.error());
        }
        base = std::move(loaded).value();
    }
    // One byte beyond the largest file the reader takes is enough for it to refuse the file.
    const Result<std::string> text = ReadWholeFile(csv, kMaxChannelCsvSize + 1);
    if (!text) {
        return ReportFailure(text.error());
    }
    const ChannelCsvImport import =
        PlanChannelCsvImport(text.value(), base.image, base.channelCount, append);
    // A refusal of the file as a whole ends the import whatever the options are; --skip-invalid
    // covers refused lines only.
    if (import.fileRefusal) {
        return ReportFailure(CsvNoteLine(csv, *import.fileRefusal));
    }
    // The notes come before the decision on refused lines, so the user sees the reasons also when
    // nothing is written.
    for (const CsvLineNote& note : import.notes) {
        std::fprintf(stderr, "%s\n", CsvNoteLine(csv, note).c_str());
    }
    const int refused = import.refusedLines;
    // One refused line is enough to stop the import unless --skip-invalid is given. With 3 refused
    // lines the message ends "3 lines refused, so nothing is written" plus the hint; with 1 it
    // says "1 line".
    if (refused > 0 && !args.Has("--skip-invalid")) {
        return ReportFailure(EscapeFileName(csv) + ": " + std::to_string(refused) +
                             (refused == 1 ? " line" : " lines") +
                             " refused, so nothing is written (--skip-invalid imports the others)");
    }
    // The first change to the base image; up to here it is as loaded or new. The changed image
    // exists in memory only until SavePlanFile succeeds.
    StorePlacedChannels(base.image, import.placement);
    const Status saved = SavePlanFile(*output, base.image);
    return saved ? kExitSuccess : ReportFailure(saved.error());
}

}  // namespace

const CliVerb kImportVerb = {
    "import",
    "FILE.csv -o OUT.m35 [--into BASE.m35] [--skip-invalid] [--append]",
    "set the channels of a channel CSV on a new image or on BASE.m35",
    "Reads FILE.csv, the channel CSV that radio users exchange (repeater lists, other radios'\n"
    "exports, spreadsheets), and sets each of its channels on the row its Location names (0 is\n"
    "the row Pr) of a new image, or of BASE.m35 with --into; rows the file does not name keep\n"
    "their bytes. The result goes to OUT.m35.\n"
    "Each line is checked as the table checks a cell: frequencies 100 to 600 MHz on the 5 kHz or\n"
    "6.25 kHz raster, tones and DCS codes from the tone list, FM only. A refused line is named on\n"
    "standard error as FILE.csv:LINE: refused: reason, and without --skip-invalid nothing is\n"
    "written. What was adjusted on the way in (a name taken in upper case, stripped of\n"
    "characters the radio cannot show or cut to six; a power in watts) is named as FILE.csv:LINE:\n"
    "note. The lock, which the layout does not carry, stays as the row had it, or is Lock on a\n"
    "row that had no frequency.\n"
    "\n"
    "examples: rk350-cli import repeaters.csv -o plan.m35\n"
    "          rk350-cli import repeaters.csv --into plan.m35 --append -o plan.m35\n",
    kOptions,
    RunImport};
