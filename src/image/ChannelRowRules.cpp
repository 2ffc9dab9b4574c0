/*
 * Holds the rules that tie the cells of a channel row together, applied to a Channel value without
 * touching the image. CommitFrequency and ToneValue serve single edits and adjust or replace
 * values instead of refusing them. SetCheckedCell and CopyCell change one cell and leave its
 * neighbours alone, so a row filled that way needs CompleteGivenRow afterwards to be checked and
 * given its defaults.
 */
#include "image/ChannelRowRules.h"

#include "core/QuotedText.h"
#include "image/ToneNameTable.h"

namespace {

bool FrequenciesAndTonesEmpty(const Channel& row) {
    return !row.HasFrequency() && row.decodeTone.IsEmpty() && row.encodeTone.IsEmpty();
}

}  // namespace

// Setting a frequency may fill a new row with defaults, and clearing one may empty the row again.
// Any `column` other than ColumnRx is treated as TX.
void ChannelRowRules::CommitFrequency(Channel& row, ChannelColumn column,
                                      std::optional<Frequency> frequency, bool clearLock) {
    std::optional<Frequency>& cell = column == ColumnRx ? row.rx : row.tx;
    if (frequency) {
        // The lock and name cells do not count: a row is new until it has a frequency, a tone or
        // a power.
        if (FrequenciesAndTonesEmpty(row) && row.power == Power::Empty) {
            // The test above must run before `cell` is assigned, or the row would no longer look
            // new and would get no defaults.
            row.decodeTone = DefaultTone();
            row.encodeTone = DefaultTone();
            row.power = kDefaultPower;
            row.lock = kDefaultLock;
            // An RX frequency entered in a new row is also taken as TX. The reverse does not
            // happen: starting with TX leaves RX empty.
            if (column == ColumnRx) {
                row.tx = frequency;
            }
        }
        cell = frequency;
        return;
    }
    (column == ColumnRx ? row.decodeTone : row.encodeTone) = Tone::Empty();
    // RX takes the decode tone with it and TX the encode tone. Both are cleared before the test
    // below, which has to see the row as it will be.
    cell.reset();
    // With RX cleared but TX still set, power and lock stay. Once the last frequency and tone are
    // gone power goes too, while the name is kept.
    if (FrequenciesAndTonesEmpty(row)) {
        row.power = Power::Empty;
        if (clearLock) {
            row.lock = Lock::Empty;
        }
    }
}

// Gives the tone to store for a typed text and never refuses. A row without a frequency gets an
// empty tone whatever was typed; otherwise an empty or unknown text becomes the default tone.
Tone ChannelRowRules::ToneValue(const Channel& row, std::string_view typed,
                                const ToneNameTable& tones) {
    if (!row.HasFrequency()) {
        return Tone::Empty();
    }
    const std::optional<Tone> tone = Tone::Parse(typed, tones);
    return tone && !tone->IsEmpty() ? *tone : DefaultTone();
}

// Each case parses before it assigns, so a failure leaves the row unchanged. A column without a
// case succeeds and does nothing.
Status ChannelRowRules::SetCheckedCell(Channel& row, ChannelColumn column, std::string_view text,
                                       const ToneNameTable& tones) {
    switch (column) {
        case ColumnRx:
        case ColumnTx: {
            // The optional inside the result separates two outcomes: a failure is a bad text,
            // while a success without a value clears the cell.
            const Result<std::optional<Frequency>> frequency = Frequency::Parse(text);
            if (!frequency) {
                return Failure{frequency.error()};
            }
            (column == ColumnRx ? row.rx : row.tx) = frequency.value();
            return {};
        }
        case ColumnDecodeTone:
        case ColumnEncodeTone: {
            const std::optional<Tone> tone = Tone::Parse(text, tones);
            if (!tone) {
                return Failure{QuoteForMessage(text) +
                               " is not a tone of the list (e.g. OFF, 67.0, D023N)"};
            }
            (column == ColumnDecodeTone ? row.decodeTone : row.encodeTone) = *tone;
            return {};
        }
        case ColumnPower: {
            const std::optional<Power> power = ParsePower(text);
            if (!power) {
                return Failure{QuoteForMessage(text) +
                               " is not a power (High, Middle, Low or empty)"};
            }
            row.power = *power;
            return {};
        }
        case ColumnLock: {
            const std::optional<Lock> lock = ParseLock(text);
            if (!lock) {
                return Failure{QuoteForMessage(text) +
                               " is not a lock state (Lock, UnLock or empty)"};
            }
            row.lock = *lock;
            return {};
        }
        case ColumnName: {
            Result<ChannelName> name = ChannelName::Parse(text);
            if (!name) {
                return Failure{name.error()};
            }
            row.name = std::move(name).value();
            return {};
        }
        default:
            return {};
    }
}

void ChannelRowRules::CopyCell(Channel& to, const Channel& from, ChannelColumn column) {
    switch (column) {
        case ColumnRx:
            to.rx = from.rx;
            break;
        case ColumnTx:
            to.tx = from.tx;
            break;
        case ColumnDecodeTone:
            to.decodeTone = from.decodeTone;
            break;
        case ColumnEncodeTone:
            to.encodeTone = from.encodeTone;
            break;
        case ColumnPower:
            to.power = from.power;
            break;
        case ColumnLock:
            to.lock = from.lock;
            break;
        case ColumnName:
            to.name = from.name;
            break;
        default:
            break;
    }
}

// Checks a row whose cells were all given at once. A refusal names the column at fault and leaves
// the row as it was. The name is not looked at, so a row with nothing but a name passes.
std::optional<ChannelRowRules::Refusal> ChannelRowRules::CompleteGivenRow(Channel& row) {
    if (!row.HasFrequency()) {
        const auto refused = [](ChannelColumn column, const char* what) {
            return Refusal{column, std::string("a row without an RX or TX frequency takes no ") +
                                       what + "; give it a frequency or leave the cell empty"};
        };
        // The cells are tested in column order, so a row with several faults reports the leftmost
        // one.
        if (!row.decodeTone.IsEmpty()) {
            return refused(ColumnDecodeTone, "tone");
        }
        if (!row.encodeTone.IsEmpty()) {
            return refused(ColumnEncodeTone, "tone");
        }
        if (row.power != Power::Empty) {
            return refused(ColumnPower, "power");
        }
        if (row.lock != Lock::Empty) {
            return refused(ColumnLock, "lock state");
        }
        return std::nullopt;
    }
    // Only empty power and lock cells are filled in. Unlike CommitFrequency, this neither supplies
    // tones nor copies RX to TX.
    if (row.power == Power::Empty) {
        row.power = kDefaultPower;
    }
    if (row.lock == Lock::Empty) {
        row.lock = kDefaultLock;
    }
    return std::nullopt;
}
