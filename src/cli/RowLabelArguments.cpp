/*
 * Turns row labels from the command line into row indexes and blocks, checked against the number
 * of rows in the image. Both parsers go through one helper, so a single label and either end of a
 * range meet the same checks and get the same messages.
 */
#include "cli/RowLabelArguments.h"

#include <optional>

#include "core/QuotedText.h"
#include "image/ChannelRow.h"

namespace {

std::string Where(std::string_view option, std::string_view text) {
    return std::string(option) + " " + QuoteForMessage(text) + ": ";
}

// `whole` is the full option value and `label` the part being read, so a bad end is reported along
// with its range. Rows count from 0: with a rowCount of 200 the last row accepted is 199.
Result<int> RowOf(std::string_view option, std::string_view whole, std::string_view label,
                  int rowCount) {
    const std::optional<int> row = RecordOfRowLabel(label);
    const std::string last = ChannelRowName(rowCount - 1);
    if (!row) {
        return Failure{Where(option, whole) + QuoteForMessage(label) + " names no row (Pr, 1 to " +
                       last + ")"};
    }
    if (*row >= rowCount) {
        return Failure{Where(option, whole) + "row " + ChannelRowName(*row) +
                       " is past the last row of this " + std::to_string(rowCount) +
                       "-row image, " + last};
    }
    return *row;
}

}  // namespace

Result<int> ParseRowLabelArgument(std::string_view option, std::string_view text, int rowCount) {
    return RowOf(option, text, text, rowCount);
}

Result<RowBlock> ParseRowRangeArgument(std::string_view option, std::string_view text,
                                       int rowCount) {
    const std::size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text, so a lone label takes the same path.
    const Result<int> first = RowOf(option, text, text.substr(0, dash), rowCount);
    if (!first) {
        return Failure{first.error()};
    }
    if (dash == std::string_view::npos) {
        return RowBlock{first.value(), 1};
    }
    // Only the first dash splits: "1-2-3" leaves "2-3" as the second label.
    const Result<int> last = RowOf(option, text, text.substr(dash + 1), rowCount);
    if (!last) {
        return Failure{last.error()};
    }
    // Equal ends pass, so "5-5" is a block of one row, while "9-5" is refused.
    if (last.value() < first.value()) {
        return Failure{Where(option, text) + "the range ends before it starts"};
    }
    return RowBlock::FromTo(first.value(), last.value());
}
