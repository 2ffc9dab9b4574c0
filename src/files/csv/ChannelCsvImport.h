#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/csv/ChannelCsvPlacement.h"
#include "files/csv/ChannelCsvReader.h"
#include "image/MemoryImage.h"

// What importing a channel CSV into a table does, worked out before anything changes: the
// command line reports it and stores it, the window sums it up and asks first.
struct ChannelCsvImport {
    std::optional<CsvLineNote> fileRefusal;  // set when the text is no channel CSV at all
    ChannelCsvPlacement placement;           // the rows to set, in file order
    std::vector<CsvLineNote> notes;          // ImportLineNotes of the refused lines and adjustments
    int refusedLines = 0;
    int adjustedLines = 0;  // lines taken with at least one adjustment
    // The records it sets that hold a frequency or a name now, ascending.
    std::vector<int> overwritten;
    // How many of the channels it sets have an RX or TX outside the band the table's Model
    // Information sets (none when that names no band).
    int outsideBand = 0;
};

// Reads `text` for the first `rowCount` rows of `table` and places its channels there: at their
// Location, or, when `append`, into the empty rows (see PlaceChannels).
[[nodiscard]] ChannelCsvImport PlanChannelCsvImport(std::string_view text, const MemoryImage& table,
                                                    int rowCount, bool append);

// Every refused line as "refused: reason", then merged in line order the adjustments of the lines
// that were not refused (those no longer matter).
[[nodiscard]] std::vector<CsvLineNote> ImportLineNotes(std::vector<CsvLineNote> refused,
                                                       const std::vector<CsvLineNote>& adjustments);

// "FILE:LINE: text", or "FILE: text" for a note on the whole file.
[[nodiscard]] std::string CsvNoteLine(std::string_view file, const CsvLineNote& note);

// Ascending records by their row names, runs of three or more channels as ranges:
// "Pr, 1 to 3, 7, 9".
[[nodiscard]] std::string RecordListText(const std::vector<int>& records);
