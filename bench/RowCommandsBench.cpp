// The row commands on a full 200-row table in-process, without a window: a sort and its undo,
// a full-table paste, and what an undo history of full-table steps holds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchFigures.h"
#include "files/ChannelClipboardText.h"
#include "image/ChannelRows.h"
#include "image/RowCommands.h"
#include "image/ToneNameTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Print(const char* what, const std::vector<double>& micros) {
    const BenchFigures f = Summarise(micros);
    std::printf("  %-34s min %8.1f us   median %8.1f us   max %8.1f us\n", what, f.min, f.median,
                f.max);
}

// The full table with its rows (cells and bytes) in a fixed random order.
void Shuffle(ChannelRows& rows) {
    // Copied out in full first, since SetRow overwrites rows that a later step would still need.
    std::vector<ChannelTableRow> all;
    for (int r = 0; r < rows.Count(); ++r) {
        all.push_back(rows.Row(r));
    }
    // The fixed seed gives every run of the same build the same order, so their figures can be
    // compared.
    std::shuffle(all.begin(), all.end(), std::mt19937(350));
    for (int r = 0; r < rows.Count(); ++r) {
        rows.SetRow(r, all[static_cast<std::size_t>(r)]);
    }
}

}  // namespace

int main() {
    constexpr int kRounds = 2000;
    const ToneNameTable tones;
    MemoryImage image = FullChannelImage();
    std::vector<Channel> cells = DecodeChannels(image, kRecordCount);
    ChannelRows rows(cells, image);
    Shuffle(rows);
    // Kept for the check at the end: the undos and the pastes of the table onto itself must leave
    // these bytes as they are.
    const MemoryImage shuffled = image;
    // Starts at 1 while the copy below starts at 0, so the sorts leave row 0 where it is.
    const RowList all = RowsOf(RowBlock::FromTo(1, kRecordCount - 1));

    std::printf("row commands, 200 full rows, %d rounds:\n", kRounds);
    for (const auto& [name, key] :
         {std::pair{"sort by RX", SortKey::Rx}, std::pair{"sort by name", SortKey::Name}}) {
        std::vector<double> sort;
        std::vector<double> undo;
        for (int i = 0; i < kRounds; ++i) {
            const Clock::time_point start = Clock::now();
            const Result<ChannelRowsSnapshot> sorted = SortRows(rows, all, key);
            sort.push_back(MicrosSince(start));
            // Restoring puts the shuffled order back, so the next round sorts the same input and
            // not a sorted table. The clock is read again here to leave the push_back out.
            const Clock::time_point undoStart = Clock::now();
            sorted.value().Restore(rows);
            undo.push_back(MicrosSince(undoStart));
        }
        Print(name, sort);
        Print("  its undo (restore the snapshot)", undo);
    }

    // Taken after the last undo from the same table it is pasted into at row 0, so each paste puts
    // back the rows already there.
    const std::string copied = FormatClipboardRows(cells, RowsOf(RowBlock::FromTo(0, 199)));
    std::vector<double> paste;
    std::vector<ChannelRowsSnapshot> history;
    for (int i = 0; i < kRounds; ++i) {
        const Clock::time_point start = Clock::now();
        const PastedRows pasted = ParsePastedRows(copied, 0, kRecordCount, tones);
        Result<ChannelRowsSnapshot> done = PasteRows(rows, 0, pasted.rows);
        paste.push_back(MicrosSince(start));
        // Filled in the first 1000 of the 2000 rounds, after the paste's time is taken, so the
        // snapshot's cost stays out of that figure.
        if (history.size() < 1000) {
            // Each step of this history is a full table, as a paste of 200 different rows keeps.
            history.push_back(ChannelRowsSnapshot::Take(rows, {0, kRecordCount}));
        }
    }
    Print("paste of 200 rows (parse + put)", paste);
    double bytes = 0;
    for (const ChannelRowsSnapshot& step : history) {
        bytes += static_cast<double>(step.MemoryUsed());
    }
    // The last 1000 is the number of steps, so both figures show the same digits: 50 million bytes
    // would print as 50.0 MB and 50.0 KB each.
    std::printf("  1000 full-table snapshots hold %.1f MB (%.1f KB each)\n", bytes / 1e6,
                bytes / 1e3 / 1000);
    return image == shuffled ? 0 : 1;
}
