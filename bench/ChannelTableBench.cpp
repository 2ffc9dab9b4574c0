// Decoding and encoding a full 200-row channel table, as a window's fill and a save's commit do.
#include <cstdio>
#include <vector>

#include "BenchFigures.h"
#include "files/ChannelTableText.h"
#include "image/ChannelRow.h"

namespace {

void Print(const char* what, BenchFigures f) {
    std::printf("  %-34s min %8.1f us   median %8.1f us   max %8.1f us\n", what, f.min, f.median,
                f.max);
}

}  // namespace

int main() {
    constexpr int kRounds = 2000;
    const MemoryImage full = FullChannelImage();
    // The decode measurement fills these rows and the encode measurement writes them back, so
    // decoding has to come first.
    std::vector<ChannelRowTexts> rows(kRecordCount);
    std::size_t sink = 0;

    std::printf("channel table, 200 full rows, %d rounds:\n", kRounds);
    Print("decode (fill)", MeasureMicroseconds(kRounds, [&] {
              for (int r = 0; r < kRecordCount; ++r) {
                  rows[r] = DecodeChannelRow(full, r);
              }
              sink += rows[199][ColumnName].size();
          }));
    // Starts as a copy of full and gets full's own rows written over it, so it should still equal
    // full at the end.
    MemoryImage image = full;
    Print("encode (commit)", MeasureMicroseconds(kRounds, [&] {
              for (int r = 0; r < kRecordCount; ++r) {
                  EncodeChannelRow(image, r, rows[r]);
              }
              sink += image[12];
          }));
    Print("table text (rk350-cli channels)",
          MeasureMicroseconds(kRounds, [&] { sink += FormatChannelTable(full, 200).size(); }));
    const std::string table = FormatChannelTable(full, 200);
    // A tenth of the rounds, 200, for this measurement.
    Print("apply of the same table", MeasureMicroseconds(kRounds / 10, [&] {
              // A new copy each round lets every apply start from the same image; the copying is
              // part of the time.
              MemoryImage target = full;
              sink += ApplyChannelTable(target, 200, table, "bench.tsv").error().size();
          }));
    std::printf("  (checksum %zu)\n", sink);
    // Exit status 1 tells that encoding the decoded rows changed at least one byte of the image.
    return image == full ? 0 : 1;
}
