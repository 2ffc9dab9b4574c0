#pragma once

#include <vector>

// Consecutive table rows: row r shows record r, row 0 is "Pr".
struct RowBlock {
    int first = 0;
    int count = 0;

    static RowBlock FromTo(int first, int last) { return {first, last - first + 1}; }
    int last() const { return first + count - 1; }
    bool empty() const { return count <= 0; }
    bool operator==(const RowBlock&) const = default;
};

// Table rows that need not be consecutive (a selection), by row number.
using RowList = std::vector<int>;

// first, first + 1, ... last of the block.
inline RowList RowsOf(RowBlock block) {
    RowList rows;
    for (int r = block.first; r <= block.last(); ++r) {
        rows.push_back(r);
    }
    return rows;
}
