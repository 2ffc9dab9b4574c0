#pragma once

#include <string>
#include <string_view>

#include "image/ChannelRow.h"

class ToneNameTable;

// A cell text as the table stores it, or why it was refused.
struct CheckedCell {
    std::string text;
    std::string refusal;  // empty when the text was accepted
    bool ok() const { return refusal.empty(); }
};

// The check of a typed-in cell of `column` (RX to name): frequencies by the frequency editor's
// check and stored as "%3.5f"; tones against the tone list without regard to case and stored as
// the list writes them; power, lock and name against their vocabularies (a name up to the name
// editor's 6 characters of 0-9, A-Z, "-" and "_"). Every column takes the empty text. A refusal
// quotes the text with QuoteForMessage.
CheckedCell CheckChannelCell(ChannelColumn column, std::string_view text,
                             const ToneNameTable& tones);
