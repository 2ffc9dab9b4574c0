/*
 * Checks how channels read from a CSV are given rows and stored. PlaceChannels decides the row and
 * the lock of each channel from the current image, either by Location or, when its last argument
 * is true, by the next empty row; StorePlacedChannels then writes the result. Most cases look at
 * the placement alone, and the first one follows it into the bytes of the image.
 */
#include "files/csv/ChannelCsvPlacement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

void PrintTo(const CsvLineNote& note, std::ostream* out) {
    *out << note.line << ": " << note.text;
}

namespace {

// An empty rx gives a row without frequency and power, to build rows that hold just a name or a
// lock.
ChannelRowTexts Row(const char* rx, const char* lock, const char* name) {
    return {{rx, rx, "", "", rx[0] ? "High" : "", lock, name}};
}

// An empty lock means that the file says nothing about it, which leaves the choice to the
// placement.
CsvChannel CsvRow(int line, int location, const char* name, const char* lock = "") {
    return {
        line, location,
        ::Channel{}.WithCellTexts({{"146.52000", "146.52000", "OFF", "OFF", "Low", lock, name}})};
}

// A row lies in two separate places, its record and its name slot, so both ranges have to be left
// out when looking for stray writes. The end of each range is exclusive.
bool InRowOf(std::size_t address, int record) {
    const std::size_t recordStart = static_cast<std::size_t>(record) * kRecordSize;
    const std::size_t slotStart = kNameSlotBase + static_cast<std::size_t>(record) * kNameSlotSize;
    return (address >= recordStart && address < recordStart + kRecordSize) ||
           (address >= slotStart && address < slotStart + kNameSlotSize);
}

// Random bytes with a fixed seed make a lost bit show, which an image of equal bytes could hide.
// In byte 12 the mask 0xC7 leaves out bits 3 to 5, the ones that storing may change.
TEST(ChannelCsvPlacement, RowsTheFileDoesNotNameKeepEveryByte) {
    MemoryImage base;
    std::mt19937 random(7);
    for (std::size_t i = 0; i < base.size(); ++i) {
        base[i] = static_cast<std::uint8_t>(random());
    }
    MemoryImage image = base;
    const ChannelCsvPlacement placement =
        PlaceChannels(image, kRecordCount, {CsvRow(2, 0, "PR"), CsvRow(3, 57, "FIFTY7")}, false);
    StorePlacedChannels(image, placement);
    EXPECT_EQ(DecodeChannelRow(image, 57)[ColumnName], "FIFTY7");
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (!InRowOf(i, 0) && !InRowOf(i, 57)) {
            ASSERT_EQ(image[i], base[i]) << "address " << i;
        }
    }
    // Byte 12 keeps the bits the table does not show, bytes 13 to 15 stay.
    EXPECT_EQ(image[57 * 16 + 12] & 0xC7, base[57 * 16 + 12] & 0xC7);
    EXPECT_EQ(image[57 * 16 + 13], base[57 * 16 + 13]);
    EXPECT_EQ(image[57 * 16 + 15], base[57 * 16 + 15]);
}

TEST(ChannelCsvPlacement, KeepsTheLockOfARowWithAFrequencyAndGivesANewRowTheDefault) {
    MemoryImage image = MemoryImage::NewImage();
    EncodeChannelRow(image, 5, Row("145.50000", "UnLock", "OLD"));
    EncodeChannelRow(image, 6, Row("", "", "NAMEONLY"));
    EncodeChannelRow(image, 7, Row("145.50000", "UnLock", "OLD"));
    const ChannelCsvPlacement placement =
        PlaceChannels(image, kRecordCount,
                      {CsvRow(2, 5, "A"), CsvRow(3, 6, "B"), CsvRow(4, 7, "C", "Lock"),
                       CsvRow(5, 8, "D"), CsvRow(6, 9, "E", "UnLock")},
                      false);
    ASSERT_EQ(placement.rows.size(), 5u);
    // Row 5 keeps its UnLock. Row 6 has only a name and gets the default like the empty row 8. In
    // rows 7 and 9 the lock from the file wins, over an existing one and over the default.
    const char* const locks[] = {"UnLock", "Lock", "Lock", "Lock", "UnLock"};
    for (std::size_t i = 0; i < placement.rows.size(); ++i) {
        EXPECT_EQ(placement.rows[i].record, static_cast<int>(i) + 5);
        EXPECT_EQ(placement.rows[i].cells.CellText(ColumnLock), locks[i]) << "row " << i + 5;
    }
}

TEST(ChannelCsvPlacement, AppendingFillsTheEmptyRowsFromRowOneInFileOrder) {
    MemoryImage image = MemoryImage::NewImage();
    // With rows 5 to 199 filled here and 1 and 3 below, just 2 and 4 are free for four channels. B
    // must go to 4, so a row given to A counts as taken before anything is stored.
    for (int r = 5; r < kRecordCount; ++r) {
        EncodeChannelRow(image, r, Row("145.50000", "Lock", ""));
    }
    EncodeChannelRow(image, 1, Row("145.50000", "Lock", "KEEP"));
    EncodeChannelRow(image, 3, Row("", "", "NAMED"));   // a name alone is not an empty row
    EncodeChannelRow(image, 4, Row("", "UnLock", ""));  // a lock alone is
    // Locations are ignored; Pr, though empty, is not a row to append to.
    const ChannelCsvPlacement placement = PlaceChannels(
        image, kRecordCount,
        {CsvRow(2, 1, "A"), CsvRow(3, 1, "B"), CsvRow(5, -1, "C"), CsvRow(6, 9, "D")}, true);
    ASSERT_EQ(placement.rows.size(), 2u);
    EXPECT_EQ(placement.rows[0].record, 2);
    EXPECT_EQ(placement.rows[0].cells.CellText(ColumnName), "A");
    EXPECT_EQ(placement.rows[1].record, 4);
    EXPECT_EQ(placement.rows[1].cells.CellText(ColumnName), "B");
    // Channels that find no row are refused one by one, each under its own line in the file.
    const std::string full = "no empty row is left for it (rows 1 to 199 are taken)";
    EXPECT_EQ(placement.refused, (std::vector<CsvLineNote>{{5, full}, {6, full}}));
}

TEST(ChannelCsvPlacement, AppendingStaysInsideA160RowTable) {
    MemoryImage image = MemoryImage::NewImage();
    // Row 159 is the last one free in this table. The image goes on with empty rows from 160,
    // which B must not get.
    for (int r = 1; r < 159; ++r) {
        EncodeChannelRow(image, r, Row("145.50000", "Lock", ""));
    }
    const ChannelCsvPlacement placement =
        PlaceChannels(image, 160, {CsvRow(2, -1, "A"), CsvRow(3, -1, "B")}, true);
    ASSERT_EQ(placement.rows.size(), 1u);
    EXPECT_EQ(placement.rows[0].record, 159);
    EXPECT_EQ(
        placement.refused,
        (std::vector<CsvLineNote>{{3, "no empty row is left for it (rows 1 to 159 are taken)"}}));
}

}  // namespace
