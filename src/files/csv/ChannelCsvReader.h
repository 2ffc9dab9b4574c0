#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/Channel.h"

// A remark about one line of a CSV file: why it was refused, or what was adjusted.
struct CsvLineNote {
    int line = 0;  // counting from 1; 0 for the file as a whole
    std::string text;
    bool operator==(const CsvLineNote&) const = default;
};

// One channel taken from a line of the channel CSV.
struct CsvChannel {
    int line = 0;
    int location = -1;  // the record its Location names (0 is "Pr"); -1 when not read
    Channel cells;      // every cell but the lock as the row gets it; lock only from a Lock column,
                        // else empty
};

struct ChannelCsvReading {
    std::optional<CsvLineNote> fileRefusal;  // set when the text is no channel CSV at all
    std::vector<CsvChannel> channels;        // the lines taken, in file order
    std::vector<CsvLineNote> refused;        // each refused line with its reason, in line order
    std::vector<CsvLineNote> adjustments;    // what was changed on the way in, in line order
};

// Whether the Location column places the channels (and so must be there) or is ignored.
enum class CsvLocations { Read, Ignore };

// Larger texts are refused whole: a channel list for 200 rows is a few dozen kilobytes.
inline constexpr std::size_t kMaxChannelCsvSize = 16 * 1024 * 1024;

// Reads the channel CSV onto channel rows, for a table of `rowCount` rows. Columns are found by
// their header names (without regard to case), unknown ones ignored, missing ones empty. A line is
// refused when its Location is not a row of the table or repeats an earlier line's, a frequency
// fails the table's frequency check, a tone or DCS code is not in the tone list, its squelch mode
// or Mode is not one this radio has, or it has more fields than the header. Names are taken in
// upper case, without characters a name cannot hold, cut to six; power from its names or watts.
// Time and memory are linear in the size of the text.
[[nodiscard]] ChannelCsvReading ReadChannelCsv(std::string_view text, int rowCount,
                                               CsvLocations locations);
