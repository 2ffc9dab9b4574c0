/*
 * Moves a block of rows in the channel table of an image. The verb checks only that its two
 * options are present, then gives the shared row-verb runner a callback that reads the labels and
 * does the move. The labels are read inside the callback because their limits depend on the row
 * count of the image, which is known only there.
 */
#include "cli/MoveVerb.h"

#include <optional>

#include "cli/CliSupport.h"
#include "cli/RowLabelArguments.h"
#include "cli/RowVerbRunner.h"
#include "image/RowCommands.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--from", nullptr, "LABEL[-LABEL]", "the row, or the first and last row, to move (required)"},
    {"--to", nullptr, "LABEL", "the row the moved rows start at afterwards (required)"},
    {"--output", "-o", "OUT.m35", "the file to write (required)"},
};

int RunMove(const ParsedOptions& args) {
    const std::optional<std::string> from = args.Value("--from");
    const std::optional<std::string> to = args.Value("--to");
    if (!from) {
        return UsageError(kMoveVerb, "missing --from LABEL[-LABEL]");
    }
    if (!to) {
        return UsageError(kMoveVerb, "missing --to LABEL");
    }
    // The callback captures `from` and `to` by reference; both stay alive until RunRowVerb
    // returns. A label that does not parse comes back as a Failure before any row is moved.
    return RunRowVerb(kMoveVerb, args, [&](ChannelRows& rows) -> Status {
        const Result<RowBlock> block = ParseRowRangeArgument("--from", *from, rows.Count());
        if (!block) {
            return Failure{block.error()};
        }
        const Result<int> target = ParseRowLabelArgument("--to", *to, rows.Count());
        if (!target) {
            return Failure{target.error()};
        }
        // The target is where the first moved row ends up, not a gap to insert at: moving 20-29 to
        // 40 fills 40 to 49, and the old rows 30 to 49 become 20 to 39.
        return Carried(MoveRows(rows, block.value(), target.value()));
    });
}

}  // namespace

const CliVerb kMoveVerb = {
    "move",
    "FILE.m35 --from LABEL[-LABEL] --to LABEL -o OUT.m35",
    "move a row or a range of rows of the channel table to another place",
    "Moves the rows named by --from so that the first of them stands at --to afterwards; the\n"
    "rows between shift by as many places. Each row takes everything it holds along: its cells,\n"
    "its name and the bytes of its record the table does not show. Labels are written as\n"
    "`rk350-cli channels` prints them: Pr, 1 ... 199 (1 ... 159 on a 160-row image), blanks\n"
    "around them optional. A label that names no row of the image, or a move whose rows would\n"
    "run past the last row, is refused and nothing is written.\n"
    "\n"
    "examples: rk350-cli move plan.m35 --from 12 --to 3 -o plan.m35\n"
    "          rk350-cli move plan.m35 --from 20-29 --to 40 -o plan.m35\n",
    kOptions,
    RunMove};
