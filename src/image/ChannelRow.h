#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "image/MemoryImage.h"

// The seven data cells of a channel table row, as the table holds them.
enum ChannelColumn {
    ColumnLabel = 0,
    ColumnRx = 1,
    ColumnTx = 2,
    ColumnDecodeTone = 3,
    ColumnEncodeTone = 4,
    ColumnPower = 5,
    ColumnLock = 6,
    ColumnName = 7,
    ColumnCount = 8
};

// cells[c - 1] is the text of column c (1 to 7).
struct ChannelRowTexts {
    std::array<std::string, 7> cells;
    std::string& operator[](ChannelColumn c) { return cells[c - 1]; }
    const std::string& operator[](ChannelColumn c) const { return cells[c - 1]; }
    bool operator==(const ChannelRowTexts&) const = default;
};

// The eight header texts of row 0, column 0 first.
extern const std::array<const char*, ColumnCount> kChannelHeaderTexts;

// "Pr" for record 0, else the channel number r formatted "%3d".
std::string ChannelRowLabel(int record);

// The label without its blanks, for messages: "Pr", "1" ... "199".
std::string ChannelRowName(int record);

// The record a row label names, blanks around it optional: "Pr" is 0, "1" to "199" are 1 to 199.
// Whether the record is a row of a 160-row table is the caller's to check.
std::optional<int> RecordOfRowLabel(std::string_view label);

// Record r and name slot r decoded as a fill of the table shows them.
ChannelRowTexts DecodeChannelRow(const MemoryImage& image, int record);

// The texts stored into record r and name slot r as a commit of the table does (EncodeChannel): a
// cell that shows what the record holds leaves its bytes as they are.
void EncodeChannelRow(MemoryImage& image, int record, const ChannelRowTexts& texts);
