/*
 * Turns channel rows into tab-separated lines, and clipboard text back into checked rows. The
 * parser cuts the text into lines and fields, passes over a header and row labels, sends each cell
 * through SetCheckedCell and then the finished row through CompleteGivenRow. It changes no table:
 * the rows come back in a PastedRows, and the first bad line drops those gathered before it.
 */
#include "files/ChannelClipboardText.h"

#include <algorithm>

#include "core/QuotedText.h"
#include "files/TabFields.h"
#include "image/ChannelRowRules.h"

namespace {

constexpr int kCellCount = ColumnCount - 1;

constexpr const char* kNotTableText =
    "The clipboard holds no channel rows (lines of 7 cells separated by tabs).";

// The eight header texts of rk350-cli channels, or the seven without "Channel NO.".
bool IsHeader(const std::vector<std::string_view>& fields) {
    // Eight fields are compared from header text 0 on; any other count from text 1 on, which only
    // seven fields pass: 7 + 1 = 8, while 9 + 1 = 10 is no header.
    const std::size_t skip = fields.size() == ColumnCount ? 0 : 1;
    if (fields.size() + skip != ColumnCount) {
        return false;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (TrimBlanks(fields[i]) != kChannelHeaderTexts[i + skip]) {
            return false;
        }
    }
    return true;
}

PastedRows Refused(std::string message) {
    return {PastedRows::Outcome::Refused, {}, std::move(message)};
}

}  // namespace

// Each entry of `rows` is used as an index into `cells` unchecked, so it must lie within them.
std::string FormatClipboardRows(std::span<const Channel> cells, const RowList& rows) {
    std::string text;
    for (const int r : rows) {
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            text += cells[static_cast<std::size_t>(r)].CellText(static_cast<ChannelColumn>(c));
            text += c == ColumnName ? '\n' : '\t';
        }
    }
    return text;
}

PastedRows ParsePastedRows(std::string_view text, int firstRow, int rowCount,
                           const ToneNameTable& tones) {
    // No text has a NUL byte; binary data usually does.
    if (text.find('\t') == std::string_view::npos || text.find('\0') != std::string_view::npos) {
        return {PastedRows::Outcome::NotTableText, {}, kNotTableText};
    }
    PastedRows pasted{PastedRows::Outcome::Rows, {}, {}};
    bool firstLine = true;
    int lineNumber = 0;
    for (const std::string_view line : SplitLines(text)) {
        // Counted before empty lines are passed over, so messages give the line's place in the
        // whole text.
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        std::vector<std::string_view> fields = SplitAtTabs(line);
        // The first line that is not empty uses up this chance, so a header may follow empty
        // lines, but a later one is read as a row.
        const bool header = firstLine && IsHeader(fields);
        firstLine = false;
        if (header) {
            continue;
        }
        const std::string where = "Line " + std::to_string(lineNumber);
        if (fields.size() == ColumnCount) {
            // The label only has to be a valid one; its number is not used. Lines labelled 5 and 9
            // pasted at row 20 go to rows 20 and 21.
            if (!RecordOfRowLabel(fields[0])) {
                return Refused(where + ": " + QuoteForMessage(fields[0]) +
                               " is not a row label (Pr, 1 to 199), and a row has 7 cells");
            }
            fields.erase(fields.begin());
        }
        if (fields.size() != kCellCount) {
            return Refused(where + ": " + std::to_string(fields.size()) +
                           " cells; a row has 7 (RX Freq to Channel Name), separated by tabs");
        }
        // Rows already taken set the target, not line numbers: with firstRow 198 and rowCount 200,
        // the third row would be 200 and is refused.
        const int row = firstRow + static_cast<int>(pasted.rows.size());
        if (row >= rowCount) {
            return Refused(where + ": no row is left for it; the paste starts at row " +
                           ChannelRowName(firstRow) + " and the last row is " +
                           ChannelRowName(rowCount - 1));
        }
        Channel& channel = pasted.rows.emplace_back();
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            const auto column = static_cast<ChannelColumn>(c);
            // Columns count the label as column 0, so with the label gone the text of column c is
            // field c - 1.
            const Status checked = ChannelRowRules::SetCheckedCell(
                channel, column, TrimBlanks(fields[static_cast<std::size_t>(c - 1)]), tones);
            if (!checked) {
                return Refused(where + ", column \"" + kChannelHeaderTexts[c] +
                               "\": " + checked.error());
            }
        }
        // Runs after the cell loop because its rules weigh the cells of a row against each other.
        if (const auto refused = ChannelRowRules::CompleteGivenRow(channel)) {
            return Refused(where + ", column \"" + kChannelHeaderTexts[refused->column] +
                           "\": " + refused->reason);
        }
    }
    // Reached with no rows when, for instance, the text is a header alone.
    if (pasted.rows.empty()) {
        return {PastedRows::Outcome::NotTableText, {}, kNotTableText};
    }
    return pasted;
}
