/*
 * Checks the planning of a whole CSV import against a table already in use, and the texts that
 * report it. PlanChannelCsvImport takes the CSV text, the current image, the row count and a flag
 * that is true for appending; its result joins the placement with the overwritten rows, the line
 * counts and the notes from both reading and placing. The cases share no state.
 */
#include "files/csv/ChannelCsvImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

void PrintTo(const CsvLineNote& note, std::ostream* out) {
    *out << note.line << ": " << note.text;
}

namespace {

ChannelRowTexts Channel(const char* name) {
    return {{"145.50000", "145.50000", "OFF", "OFF", "High", "Lock", name}};
}

// Row 0 is written as Pr and does not join a run: {0, 1, 2} gives "Pr, 1, 2", as 1 and 2 alone are
// too few for a range.
TEST(ChannelCsvImport, ListsRowsByNameWithRunsOfThreeAsRanges) {
    const struct {
        std::vector<int> records;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{0}, "Pr"},
        {{5}, "5"},
        {{1, 2}, "1, 2"},
        {{1, 2, 3}, "1 to 3"},
        {{0, 1, 2, 3, 7, 9, 10}, "Pr, 1 to 3, 7, 9, 10"},
        {{0, 1, 2}, "Pr, 1, 2"},
        {{197, 198, 199}, "197 to 199"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordListText(c.records), c.text);
    }
}

TEST(ChannelCsvImport, NamesTheRowsItOverwritesThatHoldAChannelOrANameNow) {
    MemoryImage table = MemoryImage::NewImage();
    EncodeChannelRow(table, 2, Channel("OLD2"));
    EncodeChannelRow(table, 4, {{"", "", "", "", "", "", "NAMED"}});
    EncodeChannelRow(table, 6, {{"", "", "", "", "", "UnLock", ""}});  // a lock alone is empty
    // The file names rows 6, 4, 3 and 2. Rows 3 and 6 count as empty, so 2 and 4 are left,
    // reported in row order and not in file order.
    const ChannelCsvImport import = PlanChannelCsvImport(
        "Location,Frequency\n6,146.52\n4,146.52\n3,146.52\n2,146.52\n", table, kRecordCount, false);
    ASSERT_FALSE(import.fileRefusal);
    ASSERT_EQ(import.placement.rows.size(), 4u);
    EXPECT_EQ(import.overwritten, (std::vector<int>{2, 4}));
    EXPECT_TRUE(import.notes.empty());
}

TEST(ChannelCsvImport, ALineRefusedForWantOfAnEmptyRowCountsAsRefusedNotAdjusted) {
    MemoryImage table = MemoryImage::NewImage();
    // Fills rows 1 to 198, so that 199 is the one row left to append to.
    for (int r = 1; r < kRecordCount - 1; ++r) {
        EncodeChannelRow(table, r, Channel("FULL"));
    }
    const ChannelCsvImport import = PlanChannelCsvImport(
        "Name,Frequency\nfirst,146.52\nsecond,146.55\nthird,99\n", table, kRecordCount, true);
    ASSERT_EQ(import.placement.rows.size(), 1u);
    EXPECT_EQ(import.placement.rows[0].record, 199);
    EXPECT_EQ(import.refusedLines, 2);
    EXPECT_EQ(import.adjustedLines, 1);
    EXPECT_EQ(import.notes,
              (std::vector<CsvLineNote>{
                  {2, "Name \"first\" stored as \"FIRST\""},
                  {3, "refused: no empty row is left for it (rows 1 to 199 are taken)"},
                  {4, "refused: Frequency \"99\" is not a frequency from 100 to 600 MHz"}}));
    EXPECT_EQ(CsvNoteLine("list.csv", import.notes[1]),
              "list.csv:3: refused: no empty row is left for it (rows 1 to 199 are taken)");
    EXPECT_EQ(CsvNoteLine("list.csv", {0, "the file is empty"}), "list.csv: the file is empty");
}

}  // namespace
