/*
 * Implements the clear verb: it supplies the row edit, while RunRowVerb, shared with other row
 * verbs, is handed the arguments and calls the edit with the rows. A refused range comes back from
 * the edit as a failure.
 */
#include "cli/ClearVerb.h"

#include <optional>

#include "cli/CliSupport.h"
#include "cli/RowLabelArguments.h"
#include "cli/RowVerbRunner.h"
#include "image/RowCommands.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--rows", nullptr, "FIRST-LAST", "the rows to empty, or one LABEL (required)"},
    {"--output", "-o", "OUT.m35", "the file to write (required)"},
};

int RunClear(const ParsedOptions& args) {
    const std::optional<std::string> range = args.Value("--rows");
    // Checked before RunRowVerb is called, so a missing option is reported as a usage error.
    if (!range) {
        return UsageError(kClearVerb, "missing --rows FIRST-LAST");
    }
    return RunRowVerb(kClearVerb, args, [&](ChannelRows& rows) -> Status {
        // The range is parsed inside the callback because its upper limit is the row count of the
        // image at hand: 199 is a valid label on a 200-row image but not on a 160-row one.
        const Result<RowBlock> block = ParseRowRangeArgument("--rows", *range, rows.Count());
        if (!block) {
            return Failure{block.error()};
        }
        return Carried(ClearRows(rows, RowsOf(block.value())));
    });
}

}  // namespace

const CliVerb kClearVerb = {
    "clear",
    "FILE.m35 --rows FIRST-LAST -o OUT.m35",
    "empty rows of the channel table",
    "Empties all seven cells of the rows from FIRST to LAST and stores them as a save stores\n"
    "empty cells: frequencies, tones and name unset, power and lock bits cleared; the bytes of a\n"
    "record the table does not show stay. Labels are written as `rk350-cli channels` prints\n"
    "them: Pr, 1 ... 199 (1 ... 159 on a 160-row image). A range past the last row is refused\n"
    "and nothing is written.\n"
    "\n"
    "example: rk350-cli clear plan.m35 --rows 150-199 -o plan.m35\n",
    kOptions,
    RunClear};
