/*
 * Translates one channel between its bytes in the image and the texts of a table row, and between
 * record numbers and row labels. Decoding and encoding cover the same fields, so a field added to
 * one needs its counterpart in the other. The name lives in a slot apart from the record, and both
 * are addressed by the same record number.
 */
#include "image/ChannelRow.h"

#include <algorithm>
#include <cstdio>

#include "image/FieldCodecs.h"

// The order must follow ChannelColumn, whose values index this array.
const std::array<const char*, ColumnCount> kChannelHeaderTexts = {
    "Channel NO.", "RX Freq",  "TX Freq",  "QT/DQT Dec",
    "QT/DQT Enc",  "TX Power", "CHN Lock", "Channel Name"};

std::string ChannelRowLabel(int record) {
    if (record == 0) {
        return "Pr";
    }
    std::array<char, 16> label{};
    // Pads on the left to three places: 7 becomes two blanks and "7", 199 stays as it is.
    std::snprintf(label.data(), label.size(), "%3d", record);
    return label.data();
}

std::string ChannelRowName(int record) {
    return record == 0 ? "Pr" : std::to_string(record);
}

// Undoes both label forms, padded or not. The match with "Pr" is case-sensitive, and only spaces
// are trimmed.
std::optional<int> RecordOfRowLabel(std::string_view label) {
    while (!label.empty() && label.front() == ' ') {
        label.remove_prefix(1);
    }
    while (!label.empty() && label.back() == ' ') {
        label.remove_suffix(1);
    }
    if (label == "Pr") {
        return 0;
    }
    // Three digits at most keep the number below 1000, so the sum below cannot overflow.
    if (label.empty() || label.size() > 3) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : label) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "042" runs through 0, 4 and 42, so leading zeros are accepted.
        number = number * 10 + (c - '0');
    }
    // Refuses "0" as well: record 0 is reached only by its name.
    if (number < 1 || number >= kRecordCount) {
        return std::nullopt;
    }
    return number;
}

ChannelRowTexts DecodeChannelRow(const MemoryImage& image, int record) {
    const ChannelRecordView bytes = image.Record(record);
    ChannelRowTexts row;
    row[ColumnRx] = DecodeFrequency(bytes.subspan<RecordField::RxFrequency, 4>());
    row[ColumnTx] = DecodeFrequency(bytes.subspan<RecordField::TxFrequency, 4>());
    // A tone takes two neighbouring bytes, the low one first, as the encoder writes them.
    row[ColumnDecodeTone] = DecodeTone(bytes[RecordField::DecodeTone],
                                       bytes[RecordField::DecodeTone + 1], ToneColumn::Decode);
    row[ColumnEncodeTone] = DecodeTone(bytes[RecordField::EncodeTone],
                                       bytes[RecordField::EncodeTone + 1], ToneColumn::Encode);
    row[ColumnPower] = DecodePower(bytes);
    row[ColumnLock] = DecodeLock(bytes);
    row[ColumnName] = DecodeName(image.NameSlot(record));
    return row;
}

void EncodeChannelRow(MemoryImage& image, int record, const ChannelRowTexts& texts) {
    // This is a view into the image, so the writes below change the image directly.
    const std::span<std::uint8_t, kRecordSize> bytes = image.Record(record);
    const FrequencyBytes rx = EncodeFrequency(texts[ColumnRx]);
    const FrequencyBytes tx = EncodeFrequency(texts[ColumnTx]);
    std::copy(rx.begin(), rx.end(), bytes.begin() + RecordField::RxFrequency);
    std::copy(tx.begin(), tx.end(), bytes.begin() + RecordField::TxFrequency);
    const ToneBytes decode = EncodeTone(texts[ColumnDecodeTone]);
    const ToneBytes encode = EncodeTone(texts[ColumnEncodeTone]);
    bytes[RecordField::DecodeTone] = decode.low;
    bytes[RecordField::DecodeTone + 1] = decode.high;
    bytes[RecordField::EncodeTone] = encode.low;
    bytes[RecordField::EncodeTone + 1] = encode.high;
    // Power and lock share this byte. Each encoder receives its current value and the second gets
    // the first one's result, which keeps the new power and the bits neither of them owns.
    std::uint8_t& flags = bytes[RecordField::Flags];
    flags = EncodePower(texts[ColumnPower], flags);
    flags = EncodeLock(texts[ColumnLock], flags);
    const NameBytes name = EncodeName(texts[ColumnName]);
    std::copy(name.begin(), name.end(), image.NameSlot(record).begin());
}
