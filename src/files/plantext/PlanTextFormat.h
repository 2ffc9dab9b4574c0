#pragma once

#include <array>
#include <cstddef>

#include "image/ChannelRow.h"

// The plan text's names and bounds, shared by its writer and its reader.

// The first line of every plan text the program writes.
inline constexpr const char* kPlanTextFirstLine = "# rk350 plan text, version 1";
// A first line that starts so names a version of the format.
inline constexpr const char* kPlanTextMarker = "# rk350 plan text";

inline constexpr const char* kModelKey = "model";
inline constexpr const char* kBandKey = "band";
inline constexpr const char* kOptionsKey = "options";
inline constexpr const char* kChannelsKey = "channels";
inline constexpr const char* kOtherBytesKey = "other_bytes";

// The keys of a row's inline table, by ChannelColumn (index 0 unused: the label is the row's key).
inline constexpr std::array<const char*, ColumnCount> kCellKeys = {
    "", "rx", "tx", "decode", "encode", "power", "lock", "name"};

// A longer file is refused before it is parsed.
inline constexpr std::size_t kPlanTextMaxBytes = 1024 * 1024;
// Brackets and braces nested deeper are refused before the parser sees them, so a hostile file
// cannot run the parser's recursion out of stack. A plan text nests two deep.
inline constexpr int kPlanTextMaxNesting = 8;

// The writer keeps a run of other bytes inside one 16-byte line of the image, so a changed byte
// changes one short line.
inline constexpr std::size_t kOtherBytesLine = 16;
