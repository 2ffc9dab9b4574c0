#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Result.h"
#include "image/Channel.h"
#include "image/ChannelRow.h"

class ToneNameTable;

// How a typed value reaches the cells of one channel row, shared by the table's cell edits, the
// command line's table text, the paste and the plan text. These rules decide what a cell may take
// and what every cell of the row holds after a commit.
class ChannelRowRules {
public:
    // What a new row's tones, power and lock start as once its first frequency is entered.
    static Tone DefaultTone() { return Tone::Off(); }
    static constexpr Power kDefaultPower = Power::High;
    static constexpr Lock kDefaultLock = Lock::Locked;

    // Puts `frequency` (an accepted one, or none) into `column` (RX or TX). A first frequency on
    // an empty row brings the defaults, and RX is copied to TX there. No frequency clears the tone
    // it carried (decode for RX, encode for TX) and, once both frequencies and tones are gone, the
    // power; `clearLock` then also clears the lock (leaving a cell does, Enter does not).
    static void CommitFrequency(Channel& row, ChannelColumn column,
                                std::optional<Frequency> frequency, bool clearLock);

    // The value of a tone cell from the tone editor's text: empty on a row without frequencies,
    // else the entry of the tone list the text names (ToneNameTable::Find: case ignored, a CTCSS
    // tone also by its value), or "OFF" when it names none.
    static Tone ToneValue(const Channel& row, std::string_view typed, const ToneNameTable& tones);

    // Puts `text` into the cell of `column` of `row` whole, checked as the table's editors check
    // it: the frequency raster and band, the tone list (the entry the text names, as ToneValue
    // finds it), the power and lock words, the name's length and characters. An empty text is
    // taken everywhere. Fails with the reason, quoting `text` as QuoteForMessage does, and then
    // the row is as it was.
    static Status SetCheckedCell(Channel& row, ChannelColumn column, std::string_view text,
                                 const ToneNameTable& tones);

    // The value of `column` (RX to name) of `from` put into `to`.
    static void CopyCell(Channel& to, const Channel& from, ChannelColumn column);

    // A cell a whole row given at once refuses, and why.
    struct Refusal {
        ChannelColumn column;
        std::string reason;
    };

    // The rules for a row given whole, its cells already checked (a paste, an applied table), where
    // the editors would have brought them cell by cell: on a row without a frequency the tone,
    // power and lock cells must be empty (a name alone is a row the table can show), else the first
    // one that is not is refused; on a row with one an empty power or lock takes the new-row
    // default. An empty tone stays empty, which stores no tone as "OFF" does, so a copied row
    // pastes as it showed; a TX left empty stays empty: a receive-only channel.
    [[nodiscard]] static std::optional<Refusal> CompleteGivenRow(Channel& row);
};
