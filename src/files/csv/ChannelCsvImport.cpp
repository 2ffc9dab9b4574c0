/*
 * Plans a CSV import without changing the table: the text is read, the channels are placed, and
 * the outcome is summed up as counts, notes and overwritten rows. Refusals come from both reading
 * and placing, and are merged before adjustments are counted, because an adjustment on a refused
 * line no longer matters. The remaining functions turn notes and record lists into text.
 */
#include "files/csv/ChannelCsvImport.h"

#include <algorithm>

#include "core/QuotedText.h"
#include "image/BandCheck.h"
#include "image/ChannelRow.h"
#include "image/Frequency.h"
#include "image/ModelSettings.h"

namespace {

bool ByLine(const CsvLineNote& a, const CsvLineNote& b) {
    return a.line < b.line;
}

}  // namespace

ChannelCsvImport PlanChannelCsvImport(std::string_view text, const MemoryImage& table, int rowCount,
                                      bool append) {
    ChannelCsvImport import;
    ChannelCsvReading reading =
        ReadChannelCsv(text, rowCount, append ? CsvLocations::Ignore : CsvLocations::Read);
    // A refusal of the whole file leaves nothing to place, so the other members keep their initial
    // values.
    if (reading.fileRefusal) {
        import.fileRefusal = std::move(reading.fileRefusal);
        return import;
    }
    import.placement = PlaceChannels(table, rowCount, reading.channels, append);
    std::vector<CsvLineNote> refused = std::move(reading.refused);
    // Copied, not moved, because the placement is returned with its own list intact.
    refused.insert(refused.end(), import.placement.refused.begin(), import.placement.refused.end());
    import.refusedLines = static_cast<int>(refused.size());
    std::vector<int> refusedLineNumbers;
    for (const CsvLineNote& note : refused) {
        refusedLineNumbers.push_back(note.line);
    }
    // The binary search below needs sorted numbers.
    std::sort(refusedLineNumbers.begin(), refusedLineNumbers.end());
    int lastAdjusted = 0;
    for (const CsvLineNote& adjustment : reading.adjustments) {
        if (adjustment.line != lastAdjusted &&
            !std::binary_search(refusedLineNumbers.begin(), refusedLineNumbers.end(),
                                adjustment.line)) {
            ++import.adjustedLines;
            lastAdjusted = adjustment.line;
        }
    }
    import.notes = ImportLineNotes(std::move(refused), reading.adjustments);
    for (const PlacedChannel& placed : import.placement.rows) {
        // Looks at the table as it is before the import; a placement on an empty row overwrites
        // nothing.
        if (!IsEmptyRow(DecodeChannel(table, placed.record))) {
            import.overwritten.push_back(placed.record);
        }
    }
    std::sort(import.overwritten.begin(), import.overwritten.end());
    // When the band byte gives no band, there is nothing to measure against and outsideBand is not
    // raised.
    if (const std::optional<FrequencyBand> band = BandOf(table[Settings::BandIndex])) {
        const auto outside = [&band](const std::optional<Frequency>& frequency) {
            return frequency && LiesOutside(*band, *frequency);
        };
        for (const PlacedChannel& placed : import.placement.rows) {
            // A row counts once even if both frequencies lie outside; a missing frequency never
            // does.
            if (outside(placed.cells.rx) || outside(placed.cells.tx)) {
                ++import.outsideBand;
            }
        }
    }
    return import;
}

std::vector<CsvLineNote> ImportLineNotes(std::vector<CsvLineNote> refused,
                                         const std::vector<CsvLineNote>& adjustments) {
    // Sorted by the same comparison that the search below uses, as binary_search requires.
    std::sort(refused.begin(), refused.end(), ByLine);
    std::vector<CsvLineNote> notes;
    notes.reserve(refused.size() + adjustments.size());
    for (const CsvLineNote& note : refused) {
        notes.push_back({note.line, "refused: " + note.text});
    }
    for (const CsvLineNote& adjustment : adjustments) {
        if (!std::binary_search(refused.begin(), refused.end(), adjustment, ByLine)) {
            notes.push_back(adjustment);
        }
    }
    // Stable, so that several adjustments of one line stay in the order they were made.
    std::stable_sort(notes.begin(), notes.end(), ByLine);
    return notes;
}

std::string CsvNoteLine(std::string_view file, const CsvLineNote& note) {
    std::string line = EscapeFileName(file);
    // A note without a line number, marked by 0, gives \"file: text\" instead of \"file:12:
    // text\".
    if (note.line > 0) {
        line += ":" + std::to_string(note.line);
    }
    return line + ": " + note.text;
}

// Expects ascending records, as PlanChannelCsvImport leaves them in `overwritten`; runs are found
// only between neighbours.
std::string RecordListText(const std::vector<int>& records) {
    std::string text;
    for (std::size_t i = 0; i < records.size();) {
        std::size_t end = i + 1;
        while (end < records.size() && records[end] == records[end - 1] + 1) {
            ++end;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += ChannelRowName(records[i]);
        // "Pr to 3" would read as nonsense: Pr stands alone.
        if (end - i >= 3 && records[i] != 0) {
            text += " to " + ChannelRowName(records[end - 1]);
            i = end;
        } else {
            ++i;
        }
    }
    return text;
}
