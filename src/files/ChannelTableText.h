#pragma once

#include <string>
#include <string_view>

#include "core/Result.h"

#include "image/MemoryImage.h"

// The channel table as tab-separated text: a line of the eight header texts, then one line per row
// (label, RX, TX, decode, encode, power, lock, name), texts exactly as the table's cells hold them.
std::string FormatChannelTable(const MemoryImage& image, int channelCount);

// Larger tables are refused whole: all 200 rows take a few dozen kilobytes.
inline constexpr std::size_t kMaxChannelTableSize = 16 * 1024 * 1024;

// Applies a table in that format to the first `channelCount` rows of `image`: the header line, then
// any of the rows, each named by its label (blanks around it optional), in any order. A cell equal
// to what the image shows passes as it is; a changed one is checked as the table's editors would
// (frequency raster and band, tone list, power, lock and name vocabularies), and a row with a
// changed cell follows ChannelRowRules::CompleteGivenRow and is stored as a commit stores it,
// without the image dump file. Every other byte stays as it was, also of rows given unchanged, so
// bytes the codecs would not give back survive. On a refusal the image is left untouched and the
// failure is one line naming `tableName`, the line, row and column, and the reason, input quoted
// by QuoteForMessage. A table larger than kMaxChannelTableSize is refused unread.
Status ApplyChannelTable(MemoryImage& image, int channelCount, std::string_view table,
                         const std::string& tableName);
