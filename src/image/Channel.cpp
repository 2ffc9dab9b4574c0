/*
 * Converts a channel between its bytes in the memory image, its values and the texts of its table
 * cells. DecodeChannel reads a record and its name slot into a Channel, Texts renders that,
 * WithCellTexts takes edited texts back, and EncodeChannel writes the result. Both ways back
 * compare with what was there before, because some stored values do not survive a round trip
 * through text or through their own field.
 */
#include "image/Channel.h"

#include <algorithm>

namespace {

std::string FrequencyText(const std::optional<Frequency>& frequency) {
    return frequency ? frequency->Text() : std::string();
}

ToneBytes ToneAt(ChannelRecordView record, std::size_t field) {
    return {record[field], record[field + 1]};
}

void StoreFrequency(std::span<std::uint8_t, kRecordSize> record, std::size_t field,
                    const std::optional<Frequency>& frequency) {
    // An unset frequency is stored as four 0xFF bytes.
    const FrequencyBytes bytes =
        frequency ? frequency->Bytes() : FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(field));
}

void StoreTone(std::span<std::uint8_t, kRecordSize> record, std::size_t field, const Tone& tone) {
    const ToneBytes bytes = tone.Bytes();
    record[field] = bytes.low;
    record[field + 1] = bytes.high;
}

// A value its field would not give back once stored again (RX 1404.26365, a tone of 1105.5) keeps
// the bytes it came from while its cell is unchanged; every other field is stored from its value,
// as a commit has always stored it.
bool StoresAgain(const std::optional<Frequency>& frequency) {
    // An unset frequency counts as storable, so bytes that decode to no frequency are rewritten as
    // 0xFF even when the cell did not change.
    return !frequency || Frequency::FromBytes(frequency->Bytes()) == frequency;
}

bool StoresAgain(const Tone& tone, ToneColumn column) {
    return Tone::FromBytes(tone.Bytes(), column) == tone;
}

}  // namespace

std::string Channel::CellText(ChannelColumn column) const {
    switch (column) {
        case ColumnRx:
            return FrequencyText(rx);
        case ColumnTx:
            return FrequencyText(tx);
        case ColumnDecodeTone:
            return decodeTone.Text();
        case ColumnEncodeTone:
            return encodeTone.Text();
        case ColumnPower:
            return PowerText(power);
        case ColumnLock:
            return LockText(lock);
        case ColumnName:
            return name.Text();
        default:
            return {};
    }
}

ChannelRowTexts Channel::Texts() const {
    ChannelRowTexts texts;
    // Column 0 is the row label and has no cell text, so column c lands in cells[c - 1].
    for (int c = ColumnRx; c <= ColumnName; ++c) {
        texts.cells[c - 1] = CellText(static_cast<ChannelColumn>(c));
    }
    return texts;
}

Channel Channel::WithCellTexts(const ChannelRowTexts& texts) const {
    // The texts are compared with what this channel shows, not parsed and compared as values:
    // parsing an untouched cell could already round its value.
    const ChannelRowTexts shown = Texts();
    const auto changed = [&](ChannelColumn column) { return texts[column] != shown[column]; };
    Channel channel = *this;
    if (changed(ColumnRx)) {
        channel.rx = Frequency::FromCellText(texts[ColumnRx]);
    }
    if (changed(ColumnTx)) {
        channel.tx = Frequency::FromCellText(texts[ColumnTx]);
    }
    if (changed(ColumnDecodeTone)) {
        channel.decodeTone = Tone::FromCellText(texts[ColumnDecodeTone]);
    }
    if (changed(ColumnEncodeTone)) {
        channel.encodeTone = Tone::FromCellText(texts[ColumnEncodeTone]);
    }
    if (changed(ColumnPower)) {
        // Nothing is refused at this point; a word that does not parse falls back to Low, and
        // likewise to Unlocked for the lock. Checks with a message belong before this call.
        channel.power = ParsePower(texts[ColumnPower]).value_or(Power::Low);
    }
    if (changed(ColumnLock)) {
        channel.lock = ParseLock(texts[ColumnLock]).value_or(Lock::Unlocked);
    }
    if (changed(ColumnName)) {
        // This constructor does not check characters. One without a code is stored as 0xFF and
        // ends the name when it is read back, so "AB*C" returns as "AB".
        channel.name = ChannelName(texts[ColumnName]);
    }
    return channel;
}

Channel DecodeChannel(const MemoryImage& image, int record) {
    const ChannelRecordView bytes = image.Record(record);
    Channel channel;
    channel.rx = Frequency::FromBytes(bytes.subspan<RecordField::RxFrequency, 4>());
    channel.tx = Frequency::FromBytes(bytes.subspan<RecordField::TxFrequency, 4>());
    channel.decodeTone =
        Tone::FromBytes(ToneAt(bytes, RecordField::DecodeTone), ToneColumn::Decode);
    channel.encodeTone =
        Tone::FromBytes(ToneAt(bytes, RecordField::EncodeTone), ToneColumn::Encode);
    // Power and lock depend on whether the row has a frequency as well as on the flag bits, so rx
    // and tx must be decoded before this point.
    const std::uint8_t flags = bytes[RecordField::Flags];
    channel.power = PowerOfFlags(flags, channel.HasFrequency());
    channel.lock = LockOfFlags(flags, channel.HasFrequency());
    channel.name = ChannelName::FromSlot(image.NameSlot(record));
    return channel;
}

void EncodeChannel(MemoryImage& image, int record, const Channel& channel) {
    // The old values have to be read before the first store, since the tests below decide by them
    // which bytes may be left alone.
    const Channel stored = DecodeChannel(image, record);
    const std::span<std::uint8_t, kRecordSize> bytes = image.Record(record);
    // The bytes are skipped only when the value is unchanged and would not read back the same. A
    // changed value is stored even if its field cannot hold it exactly.
    if (channel.rx != stored.rx || StoresAgain(channel.rx)) {
        StoreFrequency(bytes, RecordField::RxFrequency, channel.rx);
    }
    if (channel.tx != stored.tx || StoresAgain(channel.tx)) {
        StoreFrequency(bytes, RecordField::TxFrequency, channel.tx);
    }
    if (channel.decodeTone != stored.decodeTone ||
        StoresAgain(channel.decodeTone, ToneColumn::Decode)) {
        StoreTone(bytes, RecordField::DecodeTone, channel.decodeTone);
    }
    if (channel.encodeTone != stored.encodeTone ||
        StoresAgain(channel.encodeTone, ToneColumn::Encode)) {
        StoreTone(bytes, RecordField::EncodeTone, channel.encodeTone);
    }
    std::uint8_t& flags = bytes[RecordField::Flags];
    // Both steps start from the byte already in the record, so its bits outside power and lock are
    // carried over.
    flags = WithLock(channel.lock, WithPower(channel.power, flags));
    const NameBytes name = channel.name.Bytes();
    // The whole slot is written, so bytes behind the first one without a character become 0xFF
    // even if the name is unchanged.
    std::copy(name.begin(), name.end(), image.NameSlot(record).begin());
}
