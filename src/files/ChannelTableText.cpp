/*
 * Writes the channel table as text and applies such a text to an image. Applying works in two
 * phases: every line is checked and its row built in memory, then the changed rows are encoded
 * into the image. A refusal in the first phase returns before anything is written. Since the image
 * stays constant meanwhile, each row is compared with what the image held at the start.
 */
#include "files/ChannelTableText.h"

#include <optional>
#include <vector>

#include "core/QuotedText.h"
#include "files/TabFields.h"
#include "image/ChannelRow.h"
#include "image/ChannelRowRules.h"
#include "image/ToneNameTable.h"

namespace {

// The record a row label names, when it is a row of a table of `channelCount` rows.
std::optional<int> RecordOfLabel(std::string_view label, int channelCount) {
    // RecordOfRowLabel is not told the table's size, so the limit is applied here: in a table of
    // 100 rows, label 99 is the last one taken.
    const std::optional<int> record = RecordOfRowLabel(label);
    if (!record || *record >= channelCount) {
        return std::nullopt;
    }
    return record;
}

std::string HeaderLine() {
    std::string line;
    for (std::size_t c = 0; c < kChannelHeaderTexts.size(); ++c) {
        line += c == 0 ? "" : "\t";
        line += kChannelHeaderTexts[c];
    }
    return line;
}

}  // namespace

std::string FormatChannelTable(const MemoryImage& image, int channelCount) {
    std::string text = HeaderLine() + "\n";
    for (int r = 0; r < channelCount; ++r) {
        text += ChannelRowLabel(r);
        for (const std::string& cell : DecodeChannel(image, r).Texts().cells) {
            text += '\t';
            text += cell;
        }
        text += '\n';
    }
    return text;
}

Status ApplyChannelTable(MemoryImage& image, int channelCount, std::string_view table,
                         const std::string& tableName) {
    if (table.size() > kMaxChannelTableSize) {
        return Failure{EscapeFileName(tableName) +
                       ": the table is larger than 16 MB, far more than a table of 200 rows "
                       "takes; it is not read"};
    }
    // The rows as given, and the line that gave each; only rows with a changed cell are stored.
    std::vector<Channel> rows(static_cast<std::size_t>(channelCount));
    // 0 means not named yet, which works because line numbers start at 1.
    std::vector<int> namedOnLine(rows.size(), 0);
    std::vector<bool> changed(rows.size(), false);
    const ToneNameTable tones;

    bool headerSeen = false;
    int lineNumber = 0;
    for (const std::string_view line : SplitLines(table)) {
        ++lineNumber;
        const std::string where =
            EscapeFileName(tableName) + ": line " + std::to_string(lineNumber);
        if (!headerSeen) {
            // The header must match exactly, tabs and blanks included; only row fields are
            // trimmed.
            if (line != HeaderLine()) {
                return Failure{
                    where + ": the first line must be the header of rk350-cli channels (" +
                    std::string(kChannelHeaderTexts[0]) + ", " + kChannelHeaderTexts[1] + ", ...)"};
            }
            headerSeen = true;
            continue;
        }
        // Passes over lines of blanks too, but not lines of tabs: those count as rows and have to
        // meet the checks below.
        if (TrimBlanks(line).empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = SplitAtTabs(line);
        if (fields.size() != ColumnCount) {
            return Failure{where + ": " + std::to_string(fields.size()) + " columns; a row has " +
                           std::to_string(ColumnCount) + ", separated by tabs"};
        }
        const std::optional<int> record = RecordOfLabel(fields[0], channelCount);
        if (!record) {
            return Failure{where + ": " + QuoteForMessage(fields[0]) +
                           " is not a row of this table (Pr, 1 to " +
                           std::to_string(channelCount - 1) + ")"};
        }
        const auto r = static_cast<std::size_t>(*record);
        const std::string rowName = "row \"" + std::string(TrimBlanks(fields[0])) + "\"";
        // Without this check, the later of two lines for one row would silently replace the
        // earlier one, as the row is rebuilt from the image each time.
        if (namedOnLine[r] != 0) {
            return Failure{where + ", " + rowName + ": the row is given already on line " +
                           std::to_string(namedOnLine[r])};
        }
        namedOnLine[r] = lineNumber;
        const Channel shown = DecodeChannel(image, *record);
        Channel& row = rows[r];
        // Starting from the decoded row lets cells left alone keep their values, so only edited
        // cells go through the checks.
        row = shown;
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            const auto column = static_cast<ChannelColumn>(c);
            const std::string_view text = TrimBlanks(fields[c]);
            // A cell left as it shows keeps its value, also one no typed text gives.
            if (text == shown.CellText(column)) {
                continue;
            }
            const Status checked = ChannelRowRules::SetCheckedCell(row, column, text, tones);
            if (!checked) {
                return Failure{where + ", " + rowName + ", column \"" + kChannelHeaderTexts[c] +
                               "\": " + checked.error()};
            }
        }
        // Compares values, not texts: a cell written another way that gives the same value leaves
        // the row unchanged and unstored.
        changed[r] = row != shown;
        if (!changed[r]) {
            continue;
        }
        // Only changed rows get here, so a row the image already holds against these rules can be
        // given back as it is. `changed` is settled before this call fills in defaults.
        if (const auto refused = ChannelRowRules::CompleteGivenRow(row)) {
            return Failure{where + ", " + rowName + ", column \"" +
                           kChannelHeaderTexts[refused->column] + "\": " + refused->reason};
        }
    }
    // Only an empty table gets here, as it has no lines at all; any first line has either set
    // headerSeen or been refused.
    if (!headerSeen) {
        return Failure{
            EscapeFileName(tableName) +
            ": the table is empty; its first line must be the header of rk350-cli channels"};
    }
    // The only writes to the image, made once every line has passed. Rows not named, or named
    // without a change, are not encoded, which keeps their bytes exactly.
    for (int r = 0; r < channelCount; ++r) {
        if (changed[static_cast<std::size_t>(r)]) {
            EncodeChannel(image, r, rows[static_cast<std::size_t>(r)]);
        }
    }
    return {};
}
