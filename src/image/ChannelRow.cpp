/*
 * Supplies the table's header and row labels and converts whole rows as texts. Record 0 is
 * labelled "Pr" and the others by number; RecordOfRowLabel reverses both label forms. Row contents
 * pass through Channel.
 */
#include "image/ChannelRow.h"

#include <algorithm>
#include <cstdio>

#include "image/Channel.h"

const std::array<const char*, ColumnCount> kChannelHeaderTexts = {
    "Channel NO.", "RX Freq",  "TX Freq",  "QT/DQT Dec",
    "QT/DQT Enc",  "TX Power", "CHN Lock", "Channel Name"};

std::string ChannelRowLabel(int record) {
    if (record == 0) {
        return "Pr";
    }
    std::array<char, 16> label{};
    std::snprintf(label.data(), label.size(), "%3d", record);
    return label.data();
}

std::string ChannelRowName(int record) {
    return record == 0 ? "Pr" : std::to_string(record);
}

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
    // Three digits at most also keep the sum below from overflowing.
    if (label.empty() || label.size() > 3) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : label) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    // "0" is refused because record 0 answers only to "Pr"; leading zeros are fine, so "007" is 7.
    if (number < 1 || number >= kRecordCount) {
        return std::nullopt;
    }
    return number;
}

ChannelRowTexts DecodeChannelRow(const MemoryImage& image, int record) {
    return DecodeChannel(image, record).Texts();
}

void EncodeChannelRow(MemoryImage& image, int record, const ChannelRowTexts& texts) {
    // Decoding first gives the texts a base to be compared with, so untouched cells keep their
    // exact values.
    EncodeChannel(image, record, DecodeChannel(image, record).WithCellTexts(texts));
}
