#pragma once

#include <span>
#include <vector>

#include "image/Channel.h"
#include "image/ChannelRowBytes.h"
#include "image/MemoryImage.h"

// Everything a row of the table carries: the values its cells show and its bytes in the image.
struct ChannelTableRow {
    Channel channel;
    ChannelRowBytes bytes;
    bool operator==(const ChannelTableRow&) const = default;
};

// A document's rows as the row commands change them: the table's cells (cells[r] is row r,
// record r; cells.size() is the document's ChannelCount) and the image that holds each row's
// record and name slot. Both stay the caller's; a command changes the two together, so a row's
// cells and its bytes move as one while the image still waits for the table's next commit.
class ChannelRows {
public:
    ChannelRows(std::span<Channel> cells, MemoryImage& image) : cells_(cells), image_(&image) {}

    int Count() const { return static_cast<int>(cells_.size()); }
    bool Contains(int r) const { return r >= 0 && r < Count(); }

    Channel& At(int r) { return cells_[r]; }
    const Channel& At(int r) const { return cells_[r]; }
    const MemoryImage& Image() const { return *image_; }

    ChannelTableRow Row(int r) const;
    void SetRow(int r, const ChannelTableRow& row);

    // Encodes, as a commit does, every row whose cells differ from what its bytes decode to; every
    // other byte stays as it is. What the command line does after a row command.
    void CommitChangedRows();

private:
    std::span<Channel> cells_;
    MemoryImage* image_;
};

// Records 0 to count - 1 decoded as a fill of the table shows them.
std::vector<Channel> DecodeChannels(const MemoryImage& image, int count);
