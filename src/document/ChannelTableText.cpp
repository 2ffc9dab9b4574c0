/*
 * Turns the channel rows of an image into tab-separated text and back. Writing decodes each record
 * and puts its cells after its label. Reading first decodes the records into working rows, then
 * takes the text line by line: the first line must match the header, a label picks the record, and
 * changed cells pass ChannelRowRules before they enter the working row. The image is written only
 * after the last line has passed, so a refusal part way leaves nothing half applied.
 */
#include "document/ChannelTableText.h"

#include <optional>
#include <vector>

#include "image/ChannelRow.h"
#include "image/ChannelRowRules.h"
#include "image/ToneNameTable.h"

namespace {

// Empty fields are kept, so a line has one field more than it has tabs: an empty line gives one
// empty field, and a tab at the end adds one.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab, tab is npos and the length reaches past the end; substr cuts it
        // to the rest of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The record a row label names: "Pr" is record 0, a channel number k is record k.
std::optional<int> RecordOfLabel(std::string_view label, int channelCount) {
    label = TrimBlanks(label);
    if (label == "Pr") {
        return 0;
    }
    // Three digits at most keep the number at 999 or below, so the sum cannot overflow. Leading
    // zeros pass: 007 names record 7.
    if (label.empty() || label.size() > 3) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : label) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    // Record 0 answers to "Pr" alone, so the label 0 is refused. With a channelCount of 200 the
    // last label is 199.
    if (number < 1 || number >= channelCount) {
        return std::nullopt;
    }
    return number;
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
        for (const std::string& cell : DecodeChannelRow(image, r).cells) {
            text += '\t';
            text += cell;
        }
        text += '\n';
    }
    return text;
}

Status ApplyChannelTable(MemoryImage& image, int channelCount, std::string_view table,
                         const std::string& tableName) {
    std::vector<ChannelRowTexts> rows;
    rows.reserve(static_cast<std::size_t>(channelCount));
    for (int r = 0; r < channelCount; ++r) {
        rows.push_back(DecodeChannelRow(image, r));
    }
    // The line that named each record, or 0 while none has; line numbers start at 1, so 0 is free
    // to mean that.
    std::vector<int> namedOnLine(rows.size(), 0);
    const ToneNameTable tones;

    bool headerSeen = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < table.size()) {
        // A last line without a newline ends where the table ends; start then lands one past the
        // end and the loop stops.
        const std::size_t end = std::min(table.find('\n', start), table.size());
        std::string_view line = table.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Accepts CR LF line ends: a CR left in place would fail the header comparison and stay on
        // the last cell, since TrimBlanks removes spaces only.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string where = tableName + ": line " + std::to_string(lineNumber);
        if (!headerSeen) {
            if (line != HeaderLine()) {
                return Failure{
                    where + ": the first line must be the header of rk350-cli channels (" +
                    std::string(kChannelHeaderTexts[0]) + ", " + kChannelHeaderTexts[1] + ", ...)"};
            }
            headerSeen = true;
            continue;
        }
        // Blank lines are skipped yet counted, so messages give the line's true place in the text.
        // The header check comes first, so a blank line above the header is refused.
        if (TrimBlanks(line).empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() != ColumnCount) {
            return Failure{where + ": " + std::to_string(fields.size()) + " columns; a row has " +
                           std::to_string(ColumnCount) + ", separated by tabs"};
        }
        const std::optional<int> record = RecordOfLabel(fields[0], channelCount);
        if (!record) {
            return Failure{where + ": \"" + std::string(fields[0]) +
                           "\" is not a row of this table (Pr, 1 to " +
                           std::to_string(channelCount - 1) + ")"};
        }
        const std::string rowName = "row \"" + std::string(TrimBlanks(fields[0])) + "\"";
        if (namedOnLine[*record] != 0) {
            return Failure{where + ", " + rowName + ": the row is given already on line " +
                           std::to_string(namedOnLine[*record])};
        }
        namedOnLine[*record] = lineNumber;
        ChannelRowTexts& row = rows[*record];
        const ChannelRowTexts shown = row;
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            const auto column = static_cast<ChannelColumn>(c);
            const std::string_view text = TrimBlanks(fields[c]);
            // An unchanged cell skips the check, so a text the rules would refuse can stay where
            // the image already shows it.
            if (text == shown[column]) {
                continue;
            }
            Result<std::string> checked = ChannelRowRules::CheckCell(column, text, tones);
            if (!checked) {
                return Failure{where + ", " + rowName + ", column \"" + kChannelHeaderTexts[c] +
                               "\": " + checked.error()};
            }
            row[column] = std::move(checked).value();
        }
    }
    // Reached only with an empty table: a first line either matches the header or has already
    // returned a failure.
    if (!headerSeen) {
        return Failure{
            tableName +
            ": the table is empty; its first line must be the header of rk350-cli channels"};
    }
    // Rows the table did not name are encoded too, from the texts decoded at the start.
    for (int r = 0; r < channelCount; ++r) {
        EncodeChannelRow(image, r, rows[r]);
    }
    return {};
}
