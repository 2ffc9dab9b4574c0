/*
 * Decides which row each CSV channel goes to, and in a separate step writes those rows into the
 * image. PlaceChannels only reads the image, so its result can be looked at or dropped before
 * StorePlacedChannels changes anything. A channel that finds no row is noted in `refused`, and the
 * ones after it are still handled.
 */
#include "files/csv/ChannelCsvPlacement.h"

#include <string>

#include "image/ChannelRowRules.h"

bool IsEmptyRow(const Channel& row) {
    return !row.HasFrequency() && row.name.IsEmpty();
}

ChannelCsvPlacement PlaceChannels(const MemoryImage& image, int rowCount,
                                  const std::vector<CsvChannel>& channels, bool append) {
    ChannelCsvPlacement placement;
    // Appending starts at row 1, so row 0 is left alone. The counter only moves forward, which
    // keeps two channels off the same row although the image still shows it empty.
    int nextFree = 1;
    for (const CsvChannel& channel : channels) {
        int record = channel.location;
        Channel before;
        if (append) {
            for (; nextFree < rowCount; ++nextFree) {
                before = DecodeChannel(image, nextFree);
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
            before = DecodeChannel(image, record);
        }
        PlacedChannel placed{channel.line, record, channel.cells};
        Lock& lock = placed.cells.lock;
        if (lock == Lock::Empty) {
            // An appended channel gets the default here, as its row was chosen for having no
            // frequency.
            lock = before.HasFrequency() ? before.lock : ChannelRowRules::kDefaultLock;
        }
        placement.rows.push_back(std::move(placed));
    }
    return placement;
}

void StorePlacedChannels(MemoryImage& image, const ChannelCsvPlacement& placement) {
    for (const PlacedChannel& placed : placement.rows) {
        EncodeChannel(image, placed.record, placed.cells);
    }
}
