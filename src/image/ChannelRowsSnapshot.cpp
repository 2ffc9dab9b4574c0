#include "image/ChannelRowsSnapshot.h"

ChannelRowsSnapshot ChannelRowsSnapshot::Take(const ChannelRows& rows, RowBlock block) {
    ChannelRowsSnapshot snapshot;
    snapshot.block_ = block;
    snapshot.rows_.reserve(static_cast<std::size_t>(block.count));
    for (int r = block.first; r <= block.last(); ++r) {
        snapshot.rows_.push_back(rows.Row(r));
    }
    return snapshot;
}

bool ChannelRowsSnapshot::Matches(const ChannelRows& rows) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows.Row(block_.first + static_cast<int>(i)) != rows_[i]) {
            return false;
        }
    }
    return true;
}

void ChannelRowsSnapshot::Restore(ChannelRows& rows) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows.SetRow(block_.first + static_cast<int>(i), rows_[i]);
    }
}

std::size_t ChannelRowsSnapshot::MemoryUsed() const {
    return sizeof(*this) + rows_.capacity() * sizeof(ChannelTableRow);
}
