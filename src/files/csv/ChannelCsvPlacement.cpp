#include "files/csv/ChannelCsvPlacement.h"

#include <string>

#include "image/ChannelRowRules.h"

bool IsEmptyRow(const ChannelRowTexts& row) {
    return !ChannelRowRules::HasFrequency(row) && row[ColumnName].empty();
}

ChannelCsvPlacement PlaceChannels(const MemoryImage& image, int rowCount,
                                  const std::vector<CsvChannel>& channels, bool append) {
    ChannelCsvPlacement placement;
    int nextFree = 1;
    for (const CsvChannel& channel : channels) {
        int record = channel.location;
        ChannelRowTexts before;
        if (append) {
            for (; nextFree < rowCount; ++nextFree) {
                before = DecodeChannelRow(image, nextFree);
                if (IsEmptyRow(before)) {
                    break;
                }
            }
            if (nextFree >= rowCount) {
                placement.refused.push_back(
                    {channel.line, "no empty row is left for it (rows 1 to " +
                                       std::to_string(rowCount - 1) + " are taken)"});
                continue;
            }
            record = nextFree++;
        } else {
            before = DecodeChannelRow(image, record);
        }
        PlacedChannel placed{channel.line, record, channel.cells};
        std::string& lock = placed.cells[ColumnLock];
        if (lock.empty()) {
            lock = ChannelRowRules::HasFrequency(before) ? before[ColumnLock]
                                                         : ChannelRowRules::kDefaultLock;
        }
        placement.rows.push_back(std::move(placed));
    }
    return placement;
}

void StorePlacedChannels(MemoryImage& image, const ChannelCsvPlacement& placement) {
    for (const PlacedChannel& placed : placement.rows) {
        EncodeChannelRow(image, placed.record, placed.cells);
    }
}
