#include "image/ChannelRows.h"

ChannelTableRow ChannelRows::Row(int r) const {
    return {cells_[r], ChannelRowBytes::Read(*image_, r)};
}

void ChannelRows::SetRow(int r, const ChannelTableRow& row) {
    cells_[r] = row.channel;
    row.bytes.WriteTo(*image_, r);
}

void ChannelRows::CommitChangedRows() {
    for (int r = 0; r < Count(); ++r) {
        if (DecodeChannel(*image_, r) != cells_[r]) {
            EncodeChannel(*image_, r, cells_[r]);
        }
    }
}

std::vector<Channel> DecodeChannels(const MemoryImage& image, int count) {
    std::vector<Channel> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        rows.push_back(DecodeChannel(image, r));
    }
    return rows;
}
