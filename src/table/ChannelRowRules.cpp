/*
 * Works out on plain texts, without the grid, what the other cells of a channel row become when a
 * frequency is entered or cleared, and what a tone or other editor may leave in the row.
 */
#include "table/ChannelRowRules.h"

#include "image/ToneNameTable.h"

namespace {

bool FrequenciesAndTonesEmpty(const ChannelRowTexts& row) {
    return row[ColumnRx].empty() && row[ColumnTx].empty() && row[ColumnDecodeTone].empty() &&
           row[ColumnEncodeTone].empty();
}

}  // namespace

bool ChannelRowRules::HasFrequency(const ChannelRowTexts& row) {
    return !row[ColumnRx].empty() || !row[ColumnTx].empty();
}

void ChannelRowRules::CommitFrequency(ChannelRowTexts& row, ChannelColumn column,
                                      const std::string& text, bool clearLock) {
    if (!text.empty()) {
        // The lock and name cells do not count: a row is new until it has a frequency, a tone or
        // a power.
        if (FrequenciesAndTonesEmpty(row) && row[ColumnPower].empty()) {
            row[ColumnDecodeTone] = kDefaultTone;
            row[ColumnEncodeTone] = kDefaultTone;
            row[ColumnPower] = kDefaultPower;
            row[ColumnLock] = kDefaultLock;
            // An RX entered into a new row is copied to TX; a TX entered first leaves RX empty.
            if (column == ColumnRx) {
                row[ColumnTx] = text;
            }
        }
        row[column] = text;
        return;
    }
    // Each frequency takes its own tone with it. With RX and TX both filled, clearing RX leaves
    // TX, the encode tone and the power; clearing TX next empties all four, so the power goes too.
    row[column == ColumnRx ? ColumnDecodeTone : ColumnEncodeTone].clear();
    row[column].clear();
    if (FrequenciesAndTonesEmpty(row)) {
        row[ColumnPower].clear();
        if (clearLock) {
            row[ColumnLock].clear();
        }
    }
}

std::string ChannelRowRules::ToneValue(const ChannelRowTexts& row, std::string_view typed,
                                       const ToneNameTable& tones) {
    if (!HasFrequency(row)) {
        return {};
    }
    const int index = tones.FindIgnoringCase(typed);
    // The result has the table's own spelling, not the typed one.
    return index < 0 ? std::string(kDefaultTone) : tones[index];
}

std::string ChannelRowRules::LeaveValue(const ChannelRowTexts& row, const std::string& editorText) {
    return HasFrequency(row) ? editorText : std::string();
}
