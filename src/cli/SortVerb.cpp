/*
 * Defines the `sort` verb: it checks the key, works out which rows to sort and leaves loading,
 * committing and saving to RunRowVerb. The sort itself is a command that RunRowVerb calls once the
 * image is loaded.
 */
#include "cli/SortVerb.h"

#include <optional>

#include "cli/CliSupport.h"
#include "cli/RowLabelArguments.h"
#include "cli/RowVerbRunner.h"
#include "core/QuotedText.h"
#include "image/RowCommands.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--by", nullptr, "rx|tx|name", "the key: RX frequency (the default), TX frequency or name"},
    {"--rows", nullptr, "FIRST-LAST", "the rows to sort (default: 1 to the last row)"},
    {"--output", "-o", "OUT.m35", "the file to write (required)"},
};

// The match is exact and case-sensitive: "RX" yields nothing, which the caller turns into a usage
// error.
std::optional<SortKey> KeyNamed(const std::string& name) {
    if (name == "rx") {
        return SortKey::Rx;
    }
    if (name == "tx") {
        return SortKey::Tx;
    }
    if (name == "name") {
        return SortKey::Name;
    }
    return std::nullopt;
}

int RunSort(const ParsedOptions& args) {
    const std::string by = args.Value("--by").value_or("rx");
    // Checked before RunRowVerb, so a wrong key is refused without loading a file.
    const std::optional<SortKey> key = KeyNamed(by);
    if (!key) {
        return UsageError(kSortVerb, "--by takes rx, tx or name, not " + QuoteForMessage(by));
    }
    const std::optional<std::string> range = args.Value("--rows");
    // The range is parsed inside the command because the row count is known only after loading. A
    // bad range therefore ends as a failure of the command, not as a usage error, and nothing is
    // saved. Capturing by reference works because RunRowVerb calls the command before it returns.
    return RunRowVerb(kSortVerb, args, [&](ChannelRows& rows) -> Status {
        // Starts at 1 to leave out row 0, the Pr row: an image of 200 rows sorts rows 1 to 199 by
        // default.
        RowBlock block = RowBlock::FromTo(1, rows.Count() - 1);
        if (range) {
            const Result<RowBlock> given = ParseRowRangeArgument("--rows", *range, rows.Count());
            if (!given) {
                return Failure{given.error()};
            }
            block = given.value();
        }
        return Carried(SortRows(rows, RowsOf(block), *key));
    });
}

}  // namespace

const CliVerb kSortVerb = {
    "sort",
    "FILE.m35 [--by rx|tx|name] [--rows FIRST-LAST] -o OUT.m35",
    "sort rows of the channel table by RX, TX or name",
    "Sorts rows 1 to the last row (or the rows from FIRST to LAST) ascending: frequencies by\n"
    "value, names in the order of the radio's characters (0-9, A-Z, -, _; a name before the\n"
    "longer ones it begins). Rows with a frequency but an empty key follow the others, rows\n"
    "without a frequency come last, and rows of equal keys keep their order. Row Pr stays where\n"
    "it is. Each row takes everything it holds along: its cells, its name and the bytes of its\n"
    "record the table does not show. Labels are written as `rk350-cli channels` prints them;\n"
    "a range past the last row is refused and nothing is written.\n"
    "\n"
    "examples: rk350-cli sort plan.m35 -o plan.m35\n"
    "          rk350-cli sort plan.m35 --by name --rows 1-50 -o plan.m35\n",
    kOptions,
    RunSort};
