/*
 * Pins the text that ComparePlans and FormatPlanDifference give for two images: changed cells by
 * row, then options, then a count of the differing bytes that neither of these shows. The tests
 * alter a copy of an image and compare the whole text, so order, tabs and line ends count too.
 */
#include "files/PlanComparison.h"

#include <gtest/gtest.h>

namespace {

// Each image gets the channel count its own bytes call for, so the two tables may differ in
// length. Every call also checks that Same() agrees with the text being empty.
std::string Difference(const MemoryImage& a, const MemoryImage& b) {
    const PlanDifference difference = ComparePlans({a, DeriveChannelCount(a, kRecordCount)},
                                                   {b, DeriveChannelCount(b, kRecordCount)});
    EXPECT_EQ(difference.Same(), FormatPlanDifference(difference).empty());
    return FormatPlanDifference(difference);
}

TEST(PlanComparison, TheSamePlanHasNoDifference) {
    const MemoryImage image = MemoryImage::NewImage();
    EXPECT_EQ(Difference(image, image), "");
}

TEST(PlanComparison, NamesChangedCellsThenOptionsThenOtherBytes) {
    const MemoryImage before = MemoryImage::NewImage();
    MemoryImage after = before;
    EncodeChannelRow(after, 0, {{"", "", "", "", "", "", "CALL"}});  // byte 12 goes 0xFF -> 0xC7
    EncodeChannelRow(after, 5, {{"146.52000", "", "", "", "Low", "UnLock", ""}});
    after[Settings::ModelType] = 1;
    after[Settings::OptSquelch] = 3;
    after[0x0C85] = 0;  // record 200, which no row shows
    after[0x1500] = 0;  // the unused area
    // The three other bytes are 0x000C, 0x0C85 and 0x1500; the lowest address is the one named.
    EXPECT_EQ(Difference(before, after),
              "Pr\tChannel Name\t\tCALL\n"
              "  5\tRX Freq\t\t146.52000\n"
              "  5\tTX Power\t\tLow\n"
              "  5\tCHN Lock\t\tUnLock\n"
              "Model Type: RK-350A -> RK-350B\n"
              "Squelch Level: 5 -> 3\n"
              "other bytes: 3 differ, first at 0x000C\n");
    // Swapping the plans swaps the two sides of each line, while the order and the byte count
    // stay.
    EXPECT_EQ(Difference(after, before),
              "Pr\tChannel Name\tCALL\t\n"
              "  5\tRX Freq\t146.52000\t\n"
              "  5\tTX Power\tLow\t\n"
              "  5\tCHN Lock\tUnLock\t\n"
              "Model Type: RK-350B -> RK-350A\n"
              "Squelch Level: 3 -> 5\n"
              "other bytes: 3 differ, first at 0x000C\n");
}

TEST(PlanComparison, ComparesTheRowsOfTheLargerTableAndBytesNoTextShows) {
    MemoryImage before = MemoryImage::NewImage();
    EncodeChannelRow(before, 3, {{"146.52000", "146.52000", "", "", "High", "Lock", "AB"}});
    MemoryImage after = before;
    // This one byte accounts for three lines: the model has no entry for 4, the unchanged
    // frequency byte 0 has none under that model, and the row count drops.
    after[Settings::ModelType] = 4;  // 160 rows
    after.NameSlot(180)[0] = 33;     // "X", on a row only the first table shows
    after[kNameSlotBase + 3 * kNameSlotSize + 4] = 0x00;  // after the name's end: still "AB"
    // Record 3 starts at 3 * 16 = 0x30, so its byte 12 is the 0x003C expected below.
    after[3 * kRecordSize + 12] ^= 0x01;                  // a bit of byte 12 no cell shows
    EXPECT_EQ(Difference(before, after),
              "180\tChannel Name\t\tX\n"
              "Model Type: RK-350A -> (no entry: the byte holds 4)\n"
              "Frequency: VHF: 136-174MHz -> (no entry: the byte holds 0)\n"
              "Channels: 200 -> 160\n"
              "other bytes: 2 differ, first at 0x003C\n");
}

}  // namespace
