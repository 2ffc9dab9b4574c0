#pragma once

#include <vector>

#include "files/csv/ChannelCsvReader.h"
#include "image/MemoryImage.h"

// A channel of the CSV with the row it goes to and every cell that row gets.
struct PlacedChannel {
    int line = 0;
    int record = 0;
    Channel cells;
};

struct ChannelCsvPlacement {
    std::vector<PlacedChannel> rows;   // in file order
    std::vector<CsvLineNote> refused;  // channels that found no row
};

// A row that holds neither a frequency nor a name: a row appending may fill.
[[nodiscard]] bool IsEmptyRow(const Channel& row);

// Where the channels go in the first `rowCount` rows of `image`: at their Location, or, when
// appending, in file order into the rows from 1 on that hold neither a frequency nor a name. The
// lock comes from the file's Lock column, else stays as the row had it when the row has a
// frequency, else is the new-row default.
[[nodiscard]] ChannelCsvPlacement PlaceChannels(const MemoryImage& image, int rowCount,
                                                const std::vector<CsvChannel>& channels,
                                                bool append);

// Stores the placed rows as a commit of the table does; every other byte stays.
void StorePlacedChannels(MemoryImage& image, const ChannelCsvPlacement& placement);
