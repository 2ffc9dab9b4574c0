#pragma once

#include <cstddef>
#include <vector>

#include "image/ChannelRowBytes.h"
#include "image/ChannelRows.h"
#include "image/RowBlock.h"

// The cells and bytes of a block of rows as they were, for an undo history: restoring it puts
// both back exactly.
class ChannelRowsSnapshot {
public:
    // Of no rows; restoring it changes nothing.
    ChannelRowsSnapshot() = default;
    // `block` must lie within `rows`.
    static ChannelRowsSnapshot Take(const ChannelRows& rows, RowBlock block);

    RowBlock Block() const { return block_; }
    bool empty() const { return block_.empty(); }
    // True when the block of `rows` holds exactly what the snapshot does.
    bool Matches(const ChannelRows& rows) const;
    // Puts the block back into rows of the table it was taken from (the same ChannelCount).
    void Restore(ChannelRows& rows) const;

    // The bytes the snapshot holds, for measuring an undo history.
    std::size_t MemoryUsed() const;

private:
    RowBlock block_;
    std::vector<ChannelTableRow> rows_;
};
