#include "BenchFigures.h"

#include <algorithm>

#include "image/ChannelRow.h"
#include "image/ToneNameTable.h"

BenchFigures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples.front(), samples[samples.size() / 2], samples.back()};
}

MemoryImage FullChannelImage() {
    static const char* const kPowers[] = {"High", "Middle", "Low"};
    const ToneNameTable tones;
    MemoryImage image = MemoryImage::NewImage();
    for (int r = 0; r < kRecordCount; ++r) {
        const std::string rx =
            std::to_string(400 + r / 8) + "." + std::to_string(10000 + (r % 8) * 1250).substr(1);
        ChannelRowTexts row;
        row[ColumnRx] = rx;
        row[ColumnTx] = rx;
        row[ColumnDecodeTone] = tones[1 + r % 264];
        row[ColumnEncodeTone] = tones[264 - r % 264];
        row[ColumnPower] = kPowers[r % 3];
        row[ColumnLock] = r % 2 ? "Lock" : "UnLock";
        row[ColumnName] = "CH" + std::to_string(r);
        EncodeChannelRow(image, r, row);
    }
    return image;
}
