#include "image/ChannelsInUse.h"

#include "image/ChannelRow.h"

int ChannelsInUse(const MemoryImage& image, int channelCount) {
    int inUse = 0;
    for (int r = 0; r < channelCount && r < kRecordCount; ++r) {
        const ChannelRowTexts row = DecodeChannelRow(image, r);
        if (!row[ColumnRx].empty() || !row[ColumnTx].empty()) {
            ++inUse;
        }
    }
    return inUse;
}
