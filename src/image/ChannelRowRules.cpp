#include "image/ChannelRowRules.h"

#include "core/QuotedText.h"
#include "image/ChannelName.h"
#include "image/Frequency.h"
#include "image/Lock.h"
#include "image/Power.h"
#include "image/Tone.h"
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
            if (column == ColumnRx) {
                row[ColumnTx] = text;
            }
        }
        row[column] = text;
        return;
    }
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
    const int index = tones.Find(typed);
    return index < 0 ? std::string(kDefaultTone) : tones[index];
}

std::string ChannelRowRules::LeaveValue(const ChannelRowTexts& row, const std::string& editorText) {
    return HasFrequency(row) ? editorText : std::string();
}

Result<std::string> ChannelRowRules::CheckCell(ChannelColumn column, std::string_view text,
                                               const ToneNameTable& tones) {
    switch (column) {
        case ColumnRx:
        case ColumnTx: {
            const Result<std::optional<Frequency>> frequency = Frequency::Parse(text);
            if (!frequency) {
                return Failure{frequency.error()};
            }
            return frequency.value() ? frequency.value()->Text() : std::string();
        }
        case ColumnDecodeTone:
        case ColumnEncodeTone: {
            const std::optional<Tone> tone = Tone::Parse(text, tones);
            if (!tone) {
                return Failure{QuoteForMessage(text) +
                               " is not a tone of the list (e.g. OFF, 67.0, D023N)"};
            }
            return tone->Text();
        }
        case ColumnPower:
            if (!ParsePower(text)) {
                return Failure{QuoteForMessage(text) +
                               " is not a power (High, Middle, Low or empty)"};
            }
            return std::string(text);
        case ColumnLock:
            if (!ParseLock(text)) {
                return Failure{QuoteForMessage(text) +
                               " is not a lock state (Lock, UnLock or empty)"};
            }
            return std::string(text);
        case ColumnName: {
            const Result<ChannelName> name = ChannelName::Parse(text);
            if (!name) {
                return Failure{name.error()};
            }
            return name.value().Text();
        }
        default:
            return std::string(text);
    }
}

std::optional<ChannelRowRules::Refusal> ChannelRowRules::CompleteGivenRow(ChannelRowTexts& row) {
    if (!HasFrequency(row)) {
        for (const ChannelColumn c :
             {ColumnDecodeTone, ColumnEncodeTone, ColumnPower, ColumnLock}) {
            if (!row[c].empty()) {
                const char* what = c == ColumnPower  ? "power"
                                   : c == ColumnLock ? "lock state"
                                                     : "tone";
                return Refusal{c, std::string("a row without an RX or TX frequency takes no ") +
                                      what + "; give it a frequency or leave the cell empty"};
            }
        }
        return std::nullopt;
    }
    if (row[ColumnPower].empty()) {
        row[ColumnPower] = kDefaultPower;
    }
    if (row[ColumnLock].empty()) {
        row[ColumnLock] = kDefaultLock;
    }
    return std::nullopt;
}
