/*
 * Saves a block of rows and later compares or restores it. Image bytes are kept as they are, while
 * the cell texts are packed into one string to avoid a string object per cell. Packing and
 * unpacking must visit rows and cells in the same order, since the packed string holds no row or
 * column marks.
 */
#include "image/ChannelRowsSnapshot.h"

namespace {

// Doubles as the marker for the long form, so a cell of exactly 255 characters already uses it.
constexpr unsigned char kLongLength = 255;

void AppendCell(std::string& packed, const std::string& cell) {
    if (cell.size() < kLongLength) {
        packed += static_cast<char>(cell.size());
    } else {
        packed += static_cast<char>(kLongLength);
        for (int shift = 0; shift < 32; shift += 8) {
            // A length of 300 is written as 255, then 44, 1, 0, 0, since 44 + 1 * 256 = 300.
            packed += static_cast<char>((cell.size() >> shift) & 0xFF);
        }
    }
    packed += cell;
}

// Advances `at` past the cell, leaving it at the next length byte.
std::string ReadCell(const std::string& packed, std::size_t& at) {
    // Without the cast a length above 127 could turn negative where char is signed.
    std::size_t length = static_cast<unsigned char>(packed[at++]);
    if (length == kLongLength) {
        length = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // Widened before the shift, so the top byte is not shifted into the sign bit of an
            // int.
            length |= std::size_t{static_cast<unsigned char>(packed[at++])} << shift;
        }
    }
    std::string cell = packed.substr(at, length);
    at += length;
    return cell;
}

}  // namespace

ChannelRowsSnapshot ChannelRowsSnapshot::Take(const ChannelRows& rows, RowBlock block) {
    ChannelRowsSnapshot snapshot;
    snapshot.block_ = block;
    snapshot.bytes_.reserve(static_cast<std::size_t>(block.count));
    for (int r = block.first; r <= block.last(); ++r) {
        snapshot.bytes_.push_back(ChannelRowBytes::Read(rows.Image(), r));
        for (const std::string& cell : rows.Texts(r).cells) {
            AppendCell(snapshot.texts_, cell);
        }
    }
    // Growth by appending can leave spare capacity, which an undo history would keep for each
    // entry.
    snapshot.texts_.shrink_to_fit();
    return snapshot;
}

std::vector<ChannelTableRow> ChannelRowsSnapshot::Unpack() const {
    std::vector<ChannelTableRow> unpacked(bytes_.size());
    // One position runs through the whole block and is not reset between rows.
    std::size_t at = 0;
    for (std::size_t i = 0; i < unpacked.size(); ++i) {
        unpacked[i].bytes = bytes_[i];
        for (std::string& cell : unpacked[i].texts.cells) {
            cell = ReadCell(texts_, at);
        }
    }
    return unpacked;
}

bool ChannelRowsSnapshot::Matches(const ChannelRows& rows) const {
    const std::vector<ChannelTableRow> held = Unpack();
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Compares texts and bytes together, so a change in a byte the table does not show also
        // counts as a difference.
        if (rows.Row(block_.first + static_cast<int>(i)) != held[i]) {
            return false;
        }
    }
    return true;
}

void ChannelRowsSnapshot::Restore(ChannelRows& rows) const {
    const std::vector<ChannelTableRow> held = Unpack();
    for (std::size_t i = 0; i < held.size(); ++i) {
        rows.SetRow(block_.first + static_cast<int>(i), held[i]);
    }
}

std::size_t ChannelRowsSnapshot::MemoryUsed() const {
    // Counts capacity, not size, because that is what the containers have reserved.
    return sizeof(*this) + bytes_.capacity() * sizeof(ChannelRowBytes) + texts_.capacity();
}
