#pragma once

#include <string>
#include <string_view>

#include "core/Result.h"

#include "image/MemoryImage.h"

// The channel table as tab-separated text: a line of the eight header texts, then one line per row
// (label, RX, TX, decode, encode, power, lock, name), texts exactly as the table's cells hold them.
std::string FormatChannelTable(const MemoryImage& image, int channelCount);

// Applies a table in that format to the first `channelCount` rows of `image`: the header line, then
// any of the rows, each named by its label (blanks around it optional), in any order. A cell equal
// to what the image shows passes as it is; a changed one is checked as the table's editors would
// (frequency raster and band, tone list, power, lock and name vocabularies). Then every row is
// committed as a save does, without the image dump file. On a refusal the image is left untouched
// and the failure is one line naming `tableName`, the line, row and column, and the reason.
Status ApplyChannelTable(MemoryImage& image, int channelCount, std::string_view table,
                         const std::string& tableName);
