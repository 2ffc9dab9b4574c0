#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "image/ChannelRow.h"
#include "image/MemoryImage.h"

// A loaded plan: its image and the number of table rows it shows.
struct Plan {
    const MemoryImage& image;
    int channelCount;
};

struct CellChange {
    int record;
    ChannelColumn column;
    std::string before;
    std::string after;
};

struct InfoChange {
    std::string label;
    std::string before;
    std::string after;
};

struct PlanDifference {
    std::vector<CellChange> cells;    // row by row, column by column
    std::vector<InfoChange> options;  // in the order `info` prints them
    int otherBytes = 0;               // bytes that differ without changing a cell or an option
    std::size_t firstOtherAddress = 0;

    bool Same() const { return cells.empty() && options.empty() && otherBytes == 0; }
};

// What differs between two plans: the cells of the rows either table shows, the lines of `info`,
// and the bytes whose difference neither shows (the record beyond the table, unused areas, bits a
// field does not decode).
[[nodiscard]] PlanDifference ComparePlans(Plan before, Plan after);

// One line per changed cell (LABEL, COLUMN HEADER, old, new, tab-separated), then
// "label: old -> new" per changed option, then "other bytes: N differ, first at 0xADDR".
std::string FormatPlanDifference(const PlanDifference& difference);
