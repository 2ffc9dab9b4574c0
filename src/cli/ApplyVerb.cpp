#include "cli/ApplyVerb.h"

#include <optional>

#include "cli/CliSupport.h"
#include "document/ChannelTableText.h"

namespace {

int RunApply(const std::vector<std::string>& args) {
    std::optional<std::string> output;
    bool fromNew = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output") {
            if (i + 1 == args.size()) {
                return UsageError(kApplyVerb, arg + " needs a file name");
            }
            output = args[++i];
        } else if (arg == "--new") {
            fromNew = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError(kApplyVerb, "unknown option " + arg);
        } else {
            files.push_back(arg);
        }
    }
    if (!output) {
        return UsageError(kApplyVerb, "missing -o OUT.m35");
    }
    const std::size_t expected = fromNew ? 1 : 2;
    if (files.size() != expected) {
        return UsageError(kApplyVerb,
                          files.size() < expected ? "missing argument" : "too many arguments");
    }

    M35LoadResult start;
    if (!fromNew) {
        start = LoadM35File(files[0]);
        if (!start.ok()) {
            return Failure(start.error);
        }
    }
    const std::string& tablePath = files.back();
    std::string table;
    std::string error;
    if (!ReadTextFile(tablePath, table, error)) {
        return Failure(error);
    }
    error = ApplyChannelTable(start.image, start.channelCount, table, tablePath);
    if (!error.empty()) {
        return Failure(error);
    }
    error = SaveM35File(*output, start.image);
    return error.empty() ? kExitSuccess : Failure(error);
}

}  // namespace

const CliVerb kApplyVerb = {
    "apply", "(FILE.m35 | --new) TABLE.tsv -o OUT.m35",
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
    "The table is then stored into the image as a save does and written to OUT.m35. Any refused\n"
    "cell is reported with its line, row and column, and nothing is written.\n"
    "\n"
    "examples: rk350-cli channels plan.m35 > plan.tsv   (edit plan.tsv)\n"
    "          rk350-cli apply plan.m35 plan.tsv -o plan.m35\n"
    "          rk350-cli apply --new plan.tsv -o fresh.m35\n",
    RunApply};
