#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Result.h"
#include "image/ChannelRow.h"
#include "image/ChannelVocabulary.h"

class ToneNameTable;

// How a typed text reaches the cells of one channel row, shared by the table's editors, the
// command line's table text and the channel import. The caller holds the texts; these rules
// decide what a cell may take and what every cell of the row holds after a commit.
class ChannelRowRules {
public:
    // The texts a new row starts with once its first frequency is entered.
    static constexpr const char* kDefaultTone = kNoTone;
    static constexpr const char* kDefaultPower = kHighPower;
    static constexpr const char* kDefaultLock = kLocked;

    // A row has a frequency when its RX or TX cell holds text.
    static bool HasFrequency(const ChannelRowTexts& row);

    // Writes `text` (an accepted frequency, or empty) into `column` (RX or TX). A first frequency
    // on an empty row brings the defaults, and RX is copied to TX there. An empty text clears the
    // tone it carried (decode for RX, encode for TX) and, once both frequencies and tones are gone,
    // the power; `clearLock` then also clears the lock (leaving a cell does, Enter does not).
    static void CommitFrequency(ChannelRowTexts& row, ChannelColumn column, const std::string& text,
                                bool clearLock);

    // The value of a tone cell from the tone editor's text: empty on a row without frequencies,
    // else the tone list's spelling of the entry the text names (ToneNameTable::Find: case
    // ignored, a CTCSS tone also by its value), or "OFF" when it names none.
    static std::string ToneValue(const ChannelRowTexts& row, std::string_view typed,
                                 const ToneNameTable& tones);

    // The value a power, lock or name cell keeps when its editor is left: nothing on a row without
    // frequencies.
    static std::string LeaveValue(const ChannelRowTexts& row, const std::string& editorText);

    // The text a cell of `column` stores when `text` is put there whole, checked as the table's
    // editors check it: the frequency raster and band, the tone list (the spelling of the entry
    // the text names, as ToneValue finds it), the power and lock words, the name's length and
    // characters. An empty text is taken everywhere. Fails with the reason, quoting `text` as
    // QuoteForMessage does.
    static Result<std::string> CheckCell(ChannelColumn column, std::string_view text,
                                         const ToneNameTable& tones);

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
    [[nodiscard]] static std::optional<Refusal> CompleteGivenRow(ChannelRowTexts& row);
};
