/*
 * Compares two plans at three levels: table cells, settings lines, and the bytes that explain
 * neither. For the last level, each differing byte is tried alone in the other image to see
 * whether a shown text changes. The result is then formatted as lines of text, and equal plans
 * give an empty text.
 */
#include "files/PlanComparison.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "files/ImageInfo.h"

namespace {

// The texts that the table (of `rowCount` rows) and the dialogs show from the byte at `address`:
// its row's cells, or every line of `info` for a settings byte; nothing for other bytes.
std::vector<std::string> TextsShownFrom(const MemoryImage& image, std::size_t address,
                                        int rowCount) {
    // A record's bytes lie in two places, its frequency record and its name slot, so both ranges
    // lead to the same row number; -1 means the address is in neither.
    int record = -1;
    if (address < kRecordCount * kRecordSize) {
        record = static_cast<int>(address / kRecordSize);
    } else if (address >= kNameSlotBase && address < kChannelAreaEnd) {
        record = static_cast<int>((address - kNameSlotBase) / kNameSlotSize);
    }
    if (record >= 0) {
        // No text for a row beyond the table, so its differing bytes end up among the other bytes.
        if (record >= rowCount) {
            return {};
        }
        const ChannelRowTexts row = DecodeChannelRow(image, record);
        return {row.cells.begin(), row.cells.end()};
    }
    if (address >= kSettingsBase) {
        std::vector<std::string> texts;
        // The count is derived from the image passed in, trial byte included, so a settings byte
        // that alters the count shows as well.
        for (const InfoLine& line : DescribeImage(image, DeriveChannelCount(image, kRecordCount))) {
            texts.push_back(line.entry);
        }
        return texts;
    }
    return {};
}

// Whether the byte's difference shows: taken alone into either image, it changes a text there.
bool DifferenceShows(const MemoryImage& a, const MemoryImage& b, std::size_t address,
                     int rowCount) {
    // Tried both ways because a byte's effect can depend on its neighbours: it may change nothing
    // in one image and still change a text in the other.
    for (const auto& [image, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        MemoryImage changed = *image;
        changed[address] = (*other)[address];
        if (TextsShownFrom(changed, address, rowCount) !=
            TextsShownFrom(*image, address, rowCount)) {
            return true;
        }
    }
    return false;
}

}  // namespace

PlanDifference ComparePlans(Plan before, Plan after) {
    PlanDifference difference;
    // The larger count, so that rows only one table shows are compared too.
    const int rowCount = std::max(before.channelCount, after.channelCount);
    for (int r = 0; r < rowCount; ++r) {
        const ChannelRowTexts old = DecodeChannelRow(before.image, r);
        const ChannelRowTexts now = DecodeChannelRow(after.image, r);
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            const auto column = static_cast<ChannelColumn>(c);
            if (old[column] != now[column]) {
                difference.cells.push_back({r, column, old[column], now[column]});
            }
        }
    }
    const std::vector<InfoLine> oldInfo = DescribeImage(before.image, before.channelCount);
    const std::vector<InfoLine> newInfo = DescribeImage(after.image, after.channelCount);
    // Matching by index needs both lists to have the same lines in the same order, which
    // DescribeImage gives for every image.
    for (std::size_t i = 0; i < oldInfo.size(); ++i) {
        if (oldInfo[i].entry != newInfo[i].entry) {
            difference.options.push_back({oldInfo[i].label, oldInfo[i].entry, newInfo[i].entry});
        }
    }
    for (std::size_t address = 0; address < MemoryImage::size(); ++address) {
        // The cheap comparison comes first: DifferenceShows copies the whole image for each trial
        // and should run only for bytes that differ.
        if (before.image[address] != after.image[address] &&
            !DifferenceShows(before.image, after.image, address, rowCount)) {
            // The old count is 0 only at the first hit, and addresses rise, so the lowest address
            // is kept.
            if (difference.otherBytes++ == 0) {
                difference.firstOtherAddress = address;
            }
        }
    }
    return difference;
}

std::string FormatPlanDifference(const PlanDifference& difference) {
    std::string text;
    for (const CellChange& change : difference.cells) {
        text += ChannelRowLabel(change.record) + "\t" + kChannelHeaderTexts[change.column] + "\t" +
                change.before + "\t" + change.after + "\n";
    }
    for (const InfoChange& change : difference.options) {
        text += change.label + ": " + change.before + " -> " + change.after + "\n";
    }
    if (difference.otherBytes > 0) {
        std::array<char, 16> address{};
        // At least four hex digits: address 4320 gives 0x10E0. The buffer has room to spare for
        // addresses within an image.
        std::snprintf(address.data(), address.size(), "0x%04zX", difference.firstOtherAddress);
        text += "other bytes: " + std::to_string(difference.otherBytes) + " differ, first at " +
                address.data() + "\n";
    }
    return text;
}
