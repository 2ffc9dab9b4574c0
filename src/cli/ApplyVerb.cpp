/*
 * Takes a starting image, lets ApplyChannelTable change it in memory and saves it only when each
 * step before has succeeded. The command line and the output path are checked before an input is
 * loaded, so a bad -o is reported first. Mistakes in the command line leave through UsageError,
 * later failures through ReportFailure.
 */
#include "cli/ApplyVerb.h"

#include <optional>

#include "cli/CliSupport.h"
#include "files/ChannelTableText.h"
#include "platform/WholeFile.h"

namespace {

// --new has neither a short form nor a value name: it is a plain flag, asked with Has, while
// --output carries a value, asked with Value.
constexpr OptionSpec kOptions[] = {
    {"--output", "-o", "OUT.m35", "the file to write (required)"},
    {"--new", nullptr, nullptr, "start from a new image in place of FILE.m35"},
};

// Names kApplyVerb before its definition below; the declaration in the verb's header makes that
// possible.
int RunApply(const ParsedOptions& args) {
    const std::optional<std::string> output = args.Value("--output");
    if (!output) {
        return UsageError(kApplyVerb, "missing -o OUT.m35");
    }
    const bool fromNew = args.Has("--new");
    // With --new the table is the only positional argument (`apply --new plan.tsv -o fresh.m35`
    // has one); without it the image comes first, which makes two.
    if (const Status count = args.ExpectPositionals(fromNew ? 1 : 2); !count) {
        return UsageError(kApplyVerb, count.error());
    }
    const std::vector<std::string>& files = args.Positionals();
    // The table comes last in both forms, so back() finds it either way. The count check above
    // must come first: back() on an empty vector is undefined.
    const std::string& tablePath = files.back();
    // The image is edited in place, so the output may replace it; the table may not be replaced.
    if (const Status writable = CheckOutputFile(*output, {tablePath}); !writable) {
        return ReportFailure(writable.error());
    }

    // Under --new this default-constructed value is itself the starting image; otherwise the
    // loaded file replaces it.
    M35Contents start;
    if (!fromNew) {
        Result<M35Contents> loaded = LoadPlanFile(files[0]);
        if (!loaded) {
            return ReportFailure(loaded.error());
        }
        // `loaded` is not const so that its contents can be moved out here instead of copied.
        start = std::move(loaded).value();
    }
    // One byte beyond the largest table taken is enough to refuse it.
    const Result<std::string> table = ReadWholeFile(tablePath, kMaxChannelTableSize + 1);
    if (!table) {
        return ReportFailure(table.error());
    }
    // The edits touch only `start` in memory. A refusal returns before SavePlanFile is reached, so
    // an existing output file keeps its contents.
    if (const Status applied =
            ApplyChannelTable(start.image, start.channelCount, table.value(), tablePath);
        !applied) {
        return ReportFailure(applied.error());
    }
    // Only the image is handed on for saving; the channel count served the table step alone.
    const Status saved = SavePlanFile(*output, start.image);
    return saved ? kExitSuccess : ReportFailure(saved.error());
}

}  // namespace

const CliVerb kApplyVerb = {
    "apply",
    "(FILE.m35 | --new) TABLE.tsv -o OUT.m35",
    "apply a channel table to an image and write the result",
    "Reads TABLE.tsv in the format `rk350-cli channels` prints: its header line, then any of the\n"
    "rows, each named by its label (Pr, 1 ... 199; blanks around it optional), in any order. The\n"
    "rows replace what FILE.m35 (or, with --new, a new image) shows; a changed cell is checked as\n"
    "the table's editors check it:\n"
    "  RX Freq, TX Freq   100 to 600 MHz on the 5 kHz or 6.25 kHz raster, stored with 5 decimals\n"
    "  QT/DQT Dec, Enc    an entry of the tone list (OFF, 67.0 ... 254.1, D023N, D754I ...),\n"
    "                     in any case, or empty\n"
    "  TX Power           High, Middle, Low or empty\n"
    "  CHN Lock           Lock, UnLock or empty\n"
    "  Channel Name       up to 6 characters of 0-9, A-Z, - and _\n"
    "A row with a changed cell follows the table's row rules: without an RX or TX frequency it\n"
    "takes a name only; with one, an empty power is High, an empty lock Lock and an empty tone\n"
    "OFF, and an empty TX stays empty (receive only). Only the rows with a changed cell are\n"
    "stored, as the table stores them; every other byte stays as it was. Any refused cell is\n"
    "reported with its line, row and column, and nothing is written.\n"
    "\n"
    "examples: rk350-cli channels plan.m35 > plan.tsv   (edit plan.tsv)\n"
    "          rk350-cli apply plan.m35 plan.tsv -o plan.m35\n"
    "          rk350-cli apply --new plan.tsv -o fresh.m35\n",
    kOptions,
    RunApply};
