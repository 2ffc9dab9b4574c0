// Export and import of a 200-row channel CSV in-process, as rk350-cli export and import do them
// after loading their files.
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "files/csv/ChannelCsvPlacement.h"
#include "files/csv/ChannelCsvReader.h"
#include "files/csv/ChannelCsvWriter.h"

namespace {

constexpr double kTargetMs = 5.0;

void Print(const char* what, BenchFigures f) {
    // The median alone decides between met and MISSED, and a value equal to the target counts as
    // missed. The verdict does not change the exit status.
    std::printf("  %-36s min %7.3f ms   median %7.3f ms   max %7.3f ms   (target < %.0f ms: %s)\n",
                what, f.min, f.median, f.max, kTargetMs, f.median < kTargetMs ? "met" : "MISSED");
}

}  // namespace

int main() {
    constexpr int kRounds = 1000;
    const MemoryImage full = FullChannelImage();
    // This text is the input of each import and reading below, so the cost of writing it stays out
    // of their figures.
    const std::string csv = WriteChannelCsv(full, kRecordCount).text;
    std::size_t sink = 0;

    std::printf("channel CSV of 200 full rows (%zu bytes), %d rounds:\n", csv.size(), kRounds);
    Print("export (rows to CSV text)", MeasureMilliseconds(kRounds, [&] {
              sink += WriteChannelCsv(full, kRecordCount).text.size();
          }));
    MemoryImage imported = MemoryImage::NewImage();
    Print(
        "import (CSV text to rows, stored)", MeasureMilliseconds(kRounds, [&] {
            // Each round starts from a new image, so no round finds the channels stored by the one
            // before; making it is part of the measured time.
            MemoryImage image = MemoryImage::NewImage();
            const ChannelCsvReading reading = ReadChannelCsv(csv, kRecordCount, CsvLocations::Read);
            StorePlacedChannels(image, PlaceChannels(image, kRecordCount, reading.channels, false));
            sink += reading.channels.size();
            // Keeps the last round's result for the round-trip check at the end; this copy is
            // timed too.
            imported = image;
        }));

    // Linear time: a file ten times as long takes about ten times as long.
    std::string longer = csv.substr(0, csv.find('\n') + 1);
    // longer holds just the header line at this point, so its size is where the rows begin. The
    // loop then appends the rows 50 times under a single header.
    const std::string body = csv.substr(longer.size());
    for (int i = 0; i < 50; ++i) {
        longer += body;
    }
    const BenchFigures oneFile = MeasureMilliseconds(20, [&] {
        sink += ReadChannelCsv(csv, kRecordCount, CsvLocations::Ignore).channels.size();
    });
    // Same mode and record count as the single reading, so the two medians differ by the length of
    // the text alone.
    const BenchFigures fiftyFiles = MeasureMilliseconds(20, [&] {
        sink += ReadChannelCsv(longer, kRecordCount, CsvLocations::Ignore).channels.size();
    });
    // A ratio near 50 means linear time; quadratic time would show as something near 2500.
    std::printf("  reading 50 times the lines (%zu bytes): %.1f times as long\n", longer.size(),
                fiftyFiles.median / oneFile.median);
    // Printing the sum makes the results of the measured calls count, so the compiler cannot drop
    // them as unused.
    std::printf("  (checksum %zu)\n", sink);

    // The round trip keeps every cell but the lock.
    for (int r = 0; r < kRecordCount; ++r) {
        ChannelRowTexts expected = DecodeChannelRow(full, r);
        // The full image has "UnLock" in its even rows, yet the imported rows are expected to read
        // "Lock" throughout.
        expected[ColumnLock] = "Lock";
        if (DecodeChannelRow(imported, r) != expected) {
            std::fprintf(stderr, "row %d did not come back\n", r);
            return 1;
        }
    }
    return 0;
}
