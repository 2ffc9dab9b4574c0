/*
 * Takes the channel table text both ways: FormatChannelTable prints the rows of a memory image,
 * and ApplyChannelTable checks such a text and writes its rows into an image. The tests build most
 * of their input with Table, apply it, and compare decoded rows, single record bytes or the whole
 * error text. The row count passed in, 160 or 200, sets which row labels exist.
 */
#include "document/ChannelTableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/ChannelRow.h"

namespace {

const std::string kHeader =
    "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n";

std::string Table(const std::vector<std::string>& rows) {
    std::string text = kHeader;
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

TEST(FormatChannelTable, PrintsHeaderThenOneLinePerRow) {
    MemoryImage image = MemoryImage::NewImage();
    EncodeChannelRow(
        image, 0,
        ChannelRowTexts{{"145.50000", "145.50000", "67.0", "D023N", "High", "Lock", "CALL"}});
    const std::string text = FormatChannelTable(image, 160);
    EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
    // The first row takes 49 characters and the padded label of row 1 with its tab 4 more, hence
    // 53.
    EXPECT_EQ(text.substr(kHeader.size(), 53),
              "Pr\t145.50000\t145.50000\t67.0\tD023N\tHigh\tLock\tCALL\n  1\t");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 161);
    // Row Pr is row 0, so 160 rows end at 159; an empty row is its label and seven tabs.
    EXPECT_NE(text.find("\n159\t\t\t\t\t\t\t\n"), std::string::npos);
    EXPECT_EQ(text.find("\n160\t"), std::string::npos);
}

TEST(ApplyChannelTable, StoresCheckedTextsAndCommitsEveryRow) {
    MemoryImage image = MemoryImage::NewImage();
    // Rows are found by their label, so they need not be in order. In row 3, " 145.5abc" loses its
    // blank and its letters, the tone is stored in capitals and "off" reads back as an empty cell;
    // in row 12 the empty lock reads back as UnLock.
    const std::string table = Table({
        "  3\t 145.5abc\t145.5\td023n\toff\tMiddle\tUnLock\tRPT-1",
        "Pr\t100\t600\t67.0\t254.1\tHigh\tLock\t",
        "12\t128.2\t\t\tD754I\tLow\t\tSAR",
    });
    ASSERT_TRUE(ApplyChannelTable(image, 200, table, "plan.tsv").ok());
    EXPECT_EQ(
        DecodeChannelRow(image, 3),
        (ChannelRowTexts{{"145.50000", "145.50000", "D023N", "", "Middle", "UnLock", "RPT-1"}}));
    EXPECT_EQ(DecodeChannelRow(image, 0),
              (ChannelRowTexts{{"100.00000", "600.00000", "67.0", "254.1", "High", "Lock", ""}}));
    EXPECT_EQ(DecodeChannelRow(image, 12),
              (ChannelRowTexts{{"128.20000", "", "", "D754I", "Low", "UnLock", "SAR"}}));
    EXPECT_EQ(image.Record(199)[12], 0xC7)
        << "rows the table does not name are committed as they show";
    EXPECT_EQ(image[Settings::OptFlagsB], 0xB9);
}

TEST(ApplyChannelTable, UnchangedCellsPassUnchecked) {
    MemoryImage image = MemoryImage::NewImage();
    // An eight-character name and an off-raster frequency, as a radio may hold them.
    const std::array<std::uint8_t, 8> name = {10, 11, 12, 13, 14, 15, 16, 17};
    std::copy(name.begin(), name.end(), image.NameSlot(5).begin());
    // Read from the last byte to the first, this gives 14 50 00 01, the 145.00001 that the row
    // below repeats.
    const std::array<std::uint8_t, 4> offRaster = {0x01, 0x00, 0x50, 0x14};
    std::copy(offRaster.begin(), offRaster.end(), image.Record(5).begin());
    const MemoryImage before = image;
    const std::string row = "5\t145.00001\t\t\t\tLow\tUnLock\tABCDEFGH";
    ASSERT_TRUE(ApplyChannelTable(image, 200, Table({row}), "t.tsv").ok());
    // Only the first 12 bytes are compared, since committing the row may change byte 12.
    EXPECT_TRUE(std::equal(before.Record(5).begin(), before.Record(5).begin() + 12,
                           image.Record(5).begin()));
    EXPECT_EQ(DecodeChannelRow(image, 5)[ColumnName], "ABCDEFGH");
}

TEST(ApplyChannelTable, RefusalsNameLineRowAndColumnAndLeaveTheImage) {
    struct Case {
        std::string table;
        std::string error;
    };
    // EF BC 8C is a full-width comma in UTF-8. A hex escape takes in every hex digit that follows,
    // and the P ends it.
    const std::string format = "Error Data Format\xEF\xBC\x8CPlease input again";
    const std::string step =
        "Error data Value\xEF\xBC\x8CPlease input according the step value(6.25K/5k)";
    const std::vector<Case> cases = {
        {Table({"  1\t99.99999\t\t\t\t\t\t"}),
         "t.tsv: line 2, row \"1\", column \"RX Freq\": " + format},
        {Table({"Pr\t145.5\t\t\t\t\t\t", "2\t\t145.0025\t\t\t\t\t"}),
         "t.tsv: line 3, row \"2\", column \"TX Freq\": " + step},
        {Table({"7\t145.5\t145.5\tD999N\t\t\t\t"}),
         "t.tsv: line 2, row \"7\", column \"QT/DQT Dec\": \"D999N\" is not a tone of the list "
         "(e.g. OFF, 67.0, "
         "D023N)"},
        {Table({"7\t145.5\t145.5\t\t\thigh\t\t"}),
         "t.tsv: line 2, row \"7\", column \"TX Power\": \"high\" is not a power (High, Middle, "
         "Low or empty)"},
        {Table({"7\t145.5\t145.5\t\t\t\tlocked\t"}),
         "t.tsv: line 2, row \"7\", column \"CHN Lock\": \"locked\" is not a lock state (Lock, "
         "UnLock or empty)"},
        {Table({"7\t\t\t\t\t\t\tAB CD"}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"AB CD\" holds ' '; a name takes "
         "0-9, A-Z, - and _"},
        {Table({std::string("7\t\t\t\t\t\t\tA\0B", 11)}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"A\\0B\" holds '\\0'; a name takes "
         "0-9, A-Z, - and _"},
        {Table({"7\t\t\t\t\t\t\t" + std::string(100, 'A')}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"" + std::string(40, 'A') +
             "...\" is longer than 6 characters"},
        {Table({"7\t\t\t\t\t\t\tABCDEFG"}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"ABCDEFG\" is longer than 6 "
         "characters"},
        {Table({"7\t145.5\t145.5"}), "t.tsv: line 2: 3 columns; a row has 8, separated by tabs"},
        {Table({"200\t\t\t\t\t\t\t"}),
         "t.tsv: line 2: \"200\" is not a row of this table (Pr, 1 to 199)"},
        {Table({"P1\t\t\t\t\t\t\t"}),
         "t.tsv: line 2: \"P1\" is not a row of this table (Pr, 1 to 199)"},
        {Table({"4\t\t\t\t\t\t\t", "", " 4\t\t\t\t\t\t\t"}),
         "t.tsv: line 4, row \"4\": the row is given already on line 2"},
        {"RX\tTX\n",
         "t.tsv: line 1: the first line must be the header of rk350-cli channels (Channel NO., RX "
         "Freq, ...)"},
        {"", "t.tsv: the table is empty; its first line must be the header of rk350-cli channels"},
    };
    for (const Case& c : cases) {
        MemoryImage image = MemoryImage::NewImage();
        EXPECT_EQ(ApplyChannelTable(image, 200, c.table, "t.tsv").error(), c.error);
        // In the second case the Pr row is valid and precedes the refused one, so an image written
        // row by row would differ here.
        EXPECT_EQ(image, MemoryImage::NewImage()) << c.error;
    }
}

TEST(ApplyChannelTable, RowsBeyondTheChannelCountAreUnknown) {
    MemoryImage image = MemoryImage::NewImage();
    EXPECT_EQ(ApplyChannelTable(image, 160, Table({"160\t\t\t\t\t\t\t"}), "t.tsv").error(),
              "t.tsv: line 2: \"160\" is not a row of this table (Pr, 1 to 159)");
    EXPECT_TRUE(ApplyChannelTable(image, 160, Table({"159\t145.5\t\t\t\t\t\t"}), "t.tsv").ok());
    EXPECT_EQ(image.Record(160)[12], 0xFF) << "records past the count are not committed";
}

TEST(ApplyChannelTable, AcceptsWindowsLineEndsAndItsOwnOutput) {
    MemoryImage image = MemoryImage::NewImage();
    std::string table = Table({"Pr\t145.5\t145.5\t\t\tHigh\tLock\tCALL"});
    std::string crlf;
    for (const char c : table) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    ASSERT_TRUE(ApplyChannelTable(image, 200, crlf, "t.tsv").ok());
    const MemoryImage once = image;
    // The image's own text holds only unchanged cells and its rows are committed already, so a
    // second pass must not alter a byte.
    ASSERT_TRUE(ApplyChannelTable(image, 200, FormatChannelTable(image, 200), "t.tsv").ok());
    EXPECT_EQ(image, once);
}

}  // namespace
