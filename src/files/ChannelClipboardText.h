#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/Channel.h"
#include "image/RowBlock.h"

class ToneNameTable;

// Rows as Copy puts them on the clipboard: one line per listed row, the seven cell texts (RX, TX,
// decode, encode, power, lock, name) separated by tabs exactly as the cells show them, each line
// ended by a newline, so that a spreadsheet takes them as cells.
std::string FormatClipboardRows(std::span<const Channel> cells, const RowList& rows);

// Clipboard text read for a paste.
struct PastedRows {
    enum class Outcome {
        Rows,          // `rows` holds the checked rows, in line order
        NotTableText,  // no tab, a NUL byte or no row; `message` for the status bar
        Refused,       // `message` names the line (and column) and says why
    };
    Outcome outcome = Outcome::NotTableText;
    std::vector<Channel> rows;
    std::string message;
};

// Reads `text` for a paste into consecutive rows from `firstRow` on, in a table of `rowCount`
// rows. Each line holds 7 tab-separated cells; a header line in the layout of rk350-cli channels
// (first line, with or without "Channel NO.") and a leading row label ("Pr", "  1" ... "199") are
// recognised and skipped, empty lines too, and CR LF line ends are taken. Every cell is checked
// as a typed-in cell is (ChannelRowRules::SetCheckedCell), and every row by the rules for a row
// given whole (ChannelRowRules::CompleteGivenRow): on a row without a frequency the tones, power
// and lock must be empty (a name alone is a row the table can show), and on a row with one an empty
// power or lock takes the new-row default, High or Lock. A refused cell, a line of another shape,
// or more lines than rows left refuse the whole paste with one message.
PastedRows ParsePastedRows(std::string_view text, int firstRow, int rowCount,
                           const ToneNameTable& tones);
