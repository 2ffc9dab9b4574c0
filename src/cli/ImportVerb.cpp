#include "cli/ImportVerb.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/CliSupport.h"
#include "document/ChannelCsvPlacement.h"
#include "document/ChannelCsvReader.h"
#include "document/M35File.h"

namespace {

struct ImportOptions {
    std::string csv;
    std::string output;
    std::optional<std::string> into;
    bool skipInvalid = false;
    bool append = false;
};

std::optional<ImportOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& problem) {
    ImportOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output" || arg == "--into") {
            if (i + 1 == args.size()) {
                problem = arg + " needs a file name";
                return std::nullopt;
            }
            (arg == "--into" ? options.into.emplace() : options.output) = args[++i];
        } else if (arg == "--skip-invalid") {
            options.skipInvalid = true;
        } else if (arg == "--append") {
            options.append = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        problem = files.empty() ? "missing argument" : "too many arguments";
        return std::nullopt;
    }
    if (options.output.empty()) {
        problem = "missing -o OUT.m35";
        return std::nullopt;
    }
    options.csv = files[0];
    return options;
}

bool ByLine(const CsvLineNote& a, const CsvLineNote& b) {
    return a.line < b.line;
}

// Every refused line and every adjustment, in line order, as FILE.csv:LINE: text.
void ReportLines(const std::string& csv, std::vector<CsvLineNote> refused,
                 const std::vector<CsvLineNote>& adjustments) {
    std::sort(refused.begin(), refused.end(), ByLine);
    std::vector<CsvLineNote> lines;
    lines.reserve(refused.size() + adjustments.size());
    for (const CsvLineNote& note : refused) {
        lines.push_back({note.line, "refused: " + note.text});
    }
    // A refused line's adjustments no longer matter.
    for (const CsvLineNote& adjustment : adjustments) {
        if (!std::binary_search(refused.begin(), refused.end(), adjustment, ByLine)) {
            lines.push_back(adjustment);
        }
    }
    std::stable_sort(lines.begin(), lines.end(), ByLine);
    for (const CsvLineNote& line : lines) {
        std::fprintf(stderr, "%s:%d: %s\n", csv.c_str(), line.line, line.text.c_str());
    }
}

int RunImport(const std::vector<std::string>& args) {
    std::string problem;
    const std::optional<ImportOptions> options = ParseOptions(args, problem);
    if (!options) {
        return UsageError(kImportVerb, problem);
    }
    M35LoadResult base;
    if (options->into) {
        base = LoadM35File(*options->into);
        if (!base.ok()) {
            return Failure(base.error);
        }
    }
    std::string text;
    if (!ReadTextFile(options->csv, text, problem, kMaxChannelCsvSize + 1)) {
        return Failure(problem);
    }
    const ChannelCsvReading reading = ReadChannelCsv(
        text, base.channelCount, options->append ? CsvLocations::Ignore : CsvLocations::Read);
    if (reading.fileRefusal) {
        const CsvLineNote& refusal = *reading.fileRefusal;
        return Failure(options->csv +
                       (refusal.line > 0 ? ":" + std::to_string(refusal.line) : std::string()) +
                       ": " + refusal.text);
    }
    const ChannelCsvPlacement placement =
        PlaceChannels(base.image, base.channelCount, reading.channels, options->append);
    std::vector<CsvLineNote> refused = reading.refused;
    refused.insert(refused.end(), placement.refused.begin(), placement.refused.end());
    const std::size_t refusedCount = refused.size();
    ReportLines(options->csv, std::move(refused), reading.adjustments);
    if (refusedCount > 0 && !options->skipInvalid) {
        return Failure(options->csv + ": " + std::to_string(refusedCount) +
                       (refusedCount == 1 ? " line" : " lines") +
                       " refused, so nothing is written (--skip-invalid imports the others)");
    }
    StorePlacedChannels(base.image, placement);
    const std::string error = SaveM35File(options->output, base.image);
    return error.empty() ? kExitSuccess : Failure(error);
}

}  // namespace

const CliVerb kImportVerb = {
    "import", "FILE.csv -o OUT.m35 [--into BASE.m35] [--skip-invalid] [--append]",
    "set the channels of a channel CSV on a new image or on BASE.m35",
    "Reads FILE.csv, the channel CSV that radio users exchange (repeater lists, other radios'\n"
    "exports, spreadsheets), and sets each of its channels on the row its Location names (0 is\n"
    "the row Pr) of a new image, or of BASE.m35 with --into; rows the file does not name keep\n"
    "their bytes. The result goes to OUT.m35.\n"
    "  --append        ignore Location and put the channels, in file order, into the rows\n"
    "                  from 1 on that hold neither a frequency nor a name\n"
    "  --skip-invalid  import the other lines when some are refused\n"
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
    RunImport};
