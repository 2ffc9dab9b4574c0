#pragma once

#include <optional>

#include "image/ChannelName.h"
#include "image/ChannelRow.h"
#include "image/Frequency.h"
#include "image/Lock.h"
#include "image/MemoryImage.h"
#include "image/Power.h"
#include "image/Tone.h"

// The seven cells of a channel row as values.
struct Channel {
    std::optional<Frequency> rx;
    std::optional<Frequency> tx;
    Tone decodeTone = Tone::Empty();
    Tone encodeTone = Tone::Empty();
    Power power = Power::Empty;
    Lock lock = Lock::Empty;
    ChannelName name;

    bool HasFrequency() const { return rx.has_value() || tx.has_value(); }

    // The text of cell `column` (RX to name) as the table shows it.
    std::string CellText(ChannelColumn column) const;
    // The cells' texts as the table shows them.
    ChannelRowTexts Texts() const;
    // This channel with the cells of `texts` that differ from what it shows read as the record
    // stores them (Frequency::FromCellText, Tone::FromCellText; a power or lock word the editors
    // do not list stores as Low / UnLock). A cell that shows the same keeps its value, so a value
    // no text reads back (RX 1404.26365) survives.
    Channel WithCellTexts(const ChannelRowTexts& texts) const;

    bool operator==(const Channel&) const = default;
};

// Record r and name slot r as values.
Channel DecodeChannel(const MemoryImage& image, int record);

// `channel` stored into record r and name slot r (bytes 0-11, bits 5, 4 and 3 of byte 12, the 8
// name bytes; every other bit and byte stays). A frequency or tone the record holds that its
// field would not give back once stored again (RX 1404.26365, a tone of 1105.5) keeps its bytes
// while the value is unchanged.
void EncodeChannel(MemoryImage& image, int record, const Channel& channel);
