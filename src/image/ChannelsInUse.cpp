#include "image/ChannelsInUse.h"

#include "image/Channel.h"

int ChannelsInUse(const MemoryImage& image, int channelCount) {
    int inUse = 0;
    for (int r = 0; r < channelCount && r < kRecordCount; ++r) {
        if (DecodeChannel(image, r).HasFrequency()) {
            ++inUse;
        }
    }
    return inUse;
}
