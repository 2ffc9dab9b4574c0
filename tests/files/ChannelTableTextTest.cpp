/*
 * Exercises the tab-separated channel table in both directions: FormatChannelTable prints the rows
 * of a MemoryImage, and ApplyChannelTable reads such text back into one. Cells that still show
 * what the image holds skip the text checks, changed ones are checked, and a refused table leaves
 * the image as it was. Results are read through DecodeChannelRow, or as raw bytes where an
 * untouched byte matters. Feeding the printed table back in must succeed and change nothing.
 */
#include "files/ChannelTableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "image/ChannelRow.h"
#include "support/PatternImage.h"

namespace {

// An applied table must start with this line; the refusal cases further down include one with
// another first line and one with no line at all.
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
    // The 53 characters are the whole line of record 0, 49 with its line break, plus the label of
    // the next row. Record 0 is labelled Pr, and numbers are right-aligned to three places.
    EXPECT_EQ(text.substr(kHeader.size(), 53),
              "Pr\t145.50000\t145.50000\t67.0\tD023N\tHigh\tLock\tCALL\n  1\t");
    // One header line and 160 rows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 161);
    // Seven tabs with nothing between them: an unused row still prints its eight columns.
    EXPECT_NE(text.find("\n159\t\t\t\t\t\t\t\n"), std::string::npos);
    EXPECT_EQ(text.find("\n160\t"), std::string::npos);
}

TEST(ApplyChannelTable, StoresCheckedTextsOfTheRowsGiven) {
    MemoryImage image = MemoryImage::NewImage();
    // Rows need not come in order, and their labels may be padded or bare. A frequency may have a
    // blank before it and letters behind it, so " 145.5abc" is stored as 145.50000. Tones are
    // taken in lower case, and "off" reads back as an empty tone. Row 12 leaves the lock empty and
    // gets Lock.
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
              (ChannelRowTexts{{"128.20000", "", "", "D754I", "Low", "Lock", "SAR"}}));
    EXPECT_EQ(image.Record(199)[12], 0xFF) << "rows the table does not name keep their bytes";
    // A settings byte is looked at too, so that a store reaching beyond the channel rows shows.
    EXPECT_EQ(image[Settings::OptFlagsB], 0xB9);
}

// A row given whole follows the rules the window's editors apply cell by cell: nothing but a name
// on a row without a frequency; on a row with one, an empty power is High, an empty lock is Lock,
// an empty tone is OFF (stored as no tone), and an empty TX stays empty (receive-only).
TEST(ApplyChannelTable, RowsFollowTheWindowsRowRules) {
    struct Case {
        const char* name;
        std::string row;
        // Left empty where the table is refused, since the image is then compared with a new one
        // instead.
        std::array<std::string, 7> shown;  // the row as channels shows it afterwards
        std::string error;                 // or why the table is refused
    };
    const std::string noFrequency = "a row without an RX or TX frequency takes no ";
    const std::string orEmpty = "; give it a frequency or leave the cell empty";
    // Where several cells break the rule, the leftmost column is named: power before lock in the
    // first case. OFF counts as a filled tone cell and is refused without a frequency, even though
    // it stands for no tone.
    const Case cases[] = {
        {"power and lock without a frequency",
         "  5\t\t\t\t\tHigh\tLock\t",
         {},
         "t.tsv: line 2, row \"5\", column \"TX Power\": " + noFrequency + "power" + orEmpty},
        {"lock without a frequency",
         "5\t\t\t\t\t\tUnLock\t",
         {},
         "t.tsv: line 2, row \"5\", column \"CHN Lock\": " + noFrequency + "lock state" + orEmpty},
        {"decode tone without a frequency",
         "5\t\t\t67.0\t\t\t\tAB",
         {},
         "t.tsv: line 2, row \"5\", column \"QT/DQT Dec\": " + noFrequency + "tone" + orEmpty},
        {"encode tone OFF without a frequency",
         "5\t\t\t\tOFF\t\t\t",
         {},
         "t.tsv: line 2, row \"5\", column \"QT/DQT Enc\": " + noFrequency + "tone" + orEmpty},
        {"a name alone", "5\t\t\t\t\t\t\tAB-1", {"", "", "", "", "", "", "AB-1"}, ""},
        {"RX alone: defaults, TX stays empty",
         "5\t145.5\t\t\t\t\t\t",
         {"145.50000", "", "", "", "High", "Lock", ""},
         ""},
        {"TX alone: defaults, RX stays empty",
         "5\t\t146.52\t\t\t\t\t",
         {"", "146.52000", "", "", "High", "Lock", ""},
         ""},
        {"given power and lock are kept",
         "5\t145.5\t145.5\t67.0\t\tLow\tUnLock\tX",
         {"145.50000", "145.50000", "67.0", "", "Low", "UnLock", "X"},
         ""},
        {"an empty lock only",
         "5\t145.5\t145.5\t\t\tMiddle\t\t",
         {"145.50000", "145.50000", "", "", "Middle", "Lock", ""},
         ""},
    };
    for (const Case& c : cases) {
        MemoryImage image = MemoryImage::NewImage();
        const Status applied = ApplyChannelTable(image, 200, Table({c.row}), "t.tsv");
        EXPECT_EQ(applied.error(), c.error) << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(DecodeChannelRow(image, 5), ChannelRowTexts{c.shown}) << c.name;
            // The printed table holds the defaults just filled in, and its 199 other rows have
            // empty cells, so this also shows that unused rows pass the row rules.
            EXPECT_EQ(
                ApplyChannelTable(image, 200, FormatChannelTable(image, 200), "t.tsv").error(), "")
                << c.name << ": what the table shows applies again";
        } else {
            EXPECT_EQ(image, MemoryImage::NewImage()) << c.name;
        }
    }
}

TEST(ApplyChannelTable, ARowThatLosesItsFrequenciesMustLoseToneAndPowerToo) {
    MemoryImage image = MemoryImage::NewImage();
    ASSERT_TRUE(
        ApplyChannelTable(image, 200, Table({"5\t145.5\t145.5\t67.0\t\tLow\tLock\tX"}), "t.tsv")
            .ok());
    const MemoryImage before = image;
    // Tone, power and lock are the ones the row already holds, yet being unchanged does not exempt
    // them: the row rule looks at the row as it would be afterwards. The decode tone is named
    // because its column comes before the power's.
    EXPECT_EQ(
        ApplyChannelTable(image, 200, Table({"5\t\t\t67.0\t\tLow\tLock\tX"}), "t.tsv").error(),
        "t.tsv: line 2, row \"5\", column \"QT/DQT Dec\": a row without an RX or TX frequency "
        "takes no tone; give it a frequency or leave the cell empty");
    EXPECT_EQ(image, before);
    // With those cells cleared as well the row is accepted, and only the name remains.
    ASSERT_TRUE(ApplyChannelTable(image, 200, Table({"5\t\t\t\t\t\t\tX"}), "t.tsv").ok());
    EXPECT_EQ(DecodeChannelRow(image, 5), (ChannelRowTexts{{"", "", "", "", "", "", "X"}}));
}

// Only rows with a changed cell are stored; every other byte, also of rows given unchanged and of
// bytes the codecs would not give back (nibbles above 9, CTCSS texts from 800.0 Hz on, DCS codes
// past 777), stays as it was.
TEST(ApplyChannelTable, ChangesOnlyTheRowsWithAChangedCell) {
    MemoryImage image = PatternImage(7);
    // Record 4: RX 0x00 0x00 0x50 0xA4 reads as "1045.00000", which no encoder gives back; the
    // decode tone 0x00 0x7A reads as "800.0", the encode tone 0x10 0xA5 as "D3710N"; the name
    // "A" ends at code 37 with bytes after it.
    const std::uint8_t record[] = {0x00, 0x00, 0x50, 0xA4, 0x00, 0x00, 0x50, 0x14,
                                   0x00, 0x7A, 0x10, 0xA5, 0xEF, 0x12, 0x34, 0x56};
    std::copy(std::begin(record), std::end(record), image.Record(4).begin());
    const std::uint8_t name[] = {10, 37, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46};
    std::copy(std::begin(name), std::end(name), image.NameSlot(4).begin());
    const std::string row4 = "  4\t1045.00000\t145.00000\t800.0\tD3710N\tHigh\tLock\tA";
    // If the decoding of these bytes ever changes, the test stops here; otherwise the checks below
    // could pass without touching the odd values they are about.
    ASSERT_NE(FormatChannelTable(image, 200).find("\n" + row4 + "\n"), std::string::npos)
        << "the fixture shows as written";
    const MemoryImage before = image;

    // Each printed cell equals what the image shows, so no row counts as changed, not even row 4,
    // whose texts cannot be encoded back to their bytes.
    ASSERT_TRUE(ApplyChannelTable(image, 200, FormatChannelTable(image, 200), "t.tsv").ok());
    EXPECT_EQ(image, before) << "its own table, applied, changes no byte";

    // Row 4 is given unchanged next to a changed row 9, so storing the one must not rewrite the
    // other.
    ASSERT_TRUE(ApplyChannelTable(image, 200,
                                  Table({row4, "  9\t145.5\t145.5\t\t\tHigh\tLock\tNINE"}), "t.tsv")
                    .ok());
    EXPECT_EQ(DecodeChannelRow(image, 9),
              (ChannelRowTexts{{"145.50000", "145.50000", "", "", "High", "Lock", "NINE"}}));
    // Record 9 and its name slot are copied over from the result, so the comparison covers every
    // byte outside them; their own content was checked through DecodeChannelRow just before.
    MemoryImage expected = before;
    std::copy(image.Record(9).begin(), image.Record(9).end(), expected.Record(9).begin());
    std::copy(image.NameSlot(9).begin(), image.NameSlot(9).end(), expected.NameSlot(9).begin());
    EXPECT_EQ(image, expected) << "only record 9 and name slot 9 changed";
}

// A changed row is stored as a commit stores it: its changed cells are encoded, and a tone of
// 800.0 Hz that no typed text gives (stored again it would be no tone) keeps its bytes while its
// cell stays.
TEST(ApplyChannelTable, AChangedRowIsEncodedAsACommitEncodesIt) {
    MemoryImage image = MemoryImage::NewImage();
    const std::uint8_t row[] = {0x00, 0x00, 0x50, 0x14, 0x00, 0x00, 0x50, 0x14,
                                0x00, 0x7A, 0x70, 0x06, 0xEF, 0xFF, 0xFF, 0xFF};
    std::copy(std::begin(row), std::end(row), image.Record(6).begin());
    ASSERT_EQ(DecodeChannelRow(image, 6)[ColumnDecodeTone], "800.0");
    // Only the name differs from what the image shows. That is enough to make the row a changed
    // one, while every cell kept in the record itself stays the same.
    ASSERT_TRUE(ApplyChannelTable(image, 200,
                                  Table({"6\t145.00000\t145.00000\t800.0\t67.0\tHigh\tLock\tNEW"}),
                                  "t.tsv")
                    .ok());
    // Identical to the bytes put in, since the name lives in a slot of its own. Bytes 8 and 9 are
    // the ones at stake: encoding the text 800.0 anew would lose the decode tone.
    const std::uint8_t stored[] = {0x00, 0x00, 0x50, 0x14, 0x00, 0x00, 0x50, 0x14,
                                   0x00, 0x7A, 0x70, 0x06, 0xEF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(stored), std::end(stored), image.Record(6).begin()));
    EXPECT_EQ(
        DecodeChannelRow(image, 6),
        (ChannelRowTexts{{"145.00000", "145.00000", "800.0", "67.0", "High", "Lock", "NEW"}}));
}

TEST(ApplyChannelTable, UnchangedCellsPassUnchecked) {
    MemoryImage image = MemoryImage::NewImage();
    // An eight-character name and an off-raster frequency, as a radio may hold them.
    const std::array<std::uint8_t, 8> name = {10, 11, 12, 13, 14, 15, 16, 17};
    std::copy(name.begin(), name.end(), image.NameSlot(5).begin());
    // Read from the highest byte down this is 145.00001, which lies on neither the 5 kHz nor the
    // 6.25 kHz raster and would be refused as a new value.
    const std::array<std::uint8_t, 4> offRaster = {0x01, 0x00, 0x50, 0x14};
    std::copy(offRaster.begin(), offRaster.end(), image.Record(5).begin());
    const MemoryImage before = image;
    const std::string row = "5\t145.00001\t\t\t\tLow\tUnLock\tABCDEFGH";
    ASSERT_TRUE(ApplyChannelTable(image, 200, Table({row}), "t.tsv").ok());
    // Twelve bytes cover RX and TX with four bytes each and the two tones with two bytes each; the
    // rest of the record is not compared here.
    EXPECT_TRUE(std::equal(before.Record(5).begin(), before.Record(5).begin() + 12,
                           image.Record(5).begin()));
    EXPECT_EQ(DecodeChannelRow(image, 5)[ColumnName], "ABCDEFGH");
}

TEST(ApplyChannelTable, RefusalsNameLineRowAndColumnAndLeaveTheImage) {
    struct Case {
        std::string table;
        std::string error;
    };
    // The three escaped bytes are UTF-8 for U+FF0C, the fullwidth comma. They belong to the exact
    // text of the message, so an ASCII comma would not match.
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
        // Input in a message: control bytes escaped, whole characters, cut past 40 characters.
        {Table({std::string("7\t\t\t\t\t\t\tA\0B", 11)}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"A\\0B\" holds '\\0'; a name takes "
         "0-9, A-Z, - and _"},
        {Table({"7\t\t\t\t\t\t\tA\xC3\x84"}),
         "t.tsv: line 2, row \"7\", column \"Channel Name\": \"A\xC3\x84\" holds '\xC3\x84'; a "
         "name takes 0-9, A-Z, - and _"},
        {Table({"7\t145.5\t145.5\t\t\t" + std::string(1000000, 'H') + "\t\t"}),
         "t.tsv: line 2, row \"7\", column \"TX Power\": \"" + std::string(40, 'H') +
             "...\" is not a power (High, Middle, Low or empty)"},
        {Table({std::string("P\0r\t\t\t\t\t\t\t", 10)}),
         "t.tsv: line 2: \"P\\0r\" is not a row of this table (Pr, 1 to 199)"},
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
        // A refusal is all or nothing. In the second case the row Pr is in order and comes first,
        // yet it is not stored because the row after it fails.
        EXPECT_EQ(image, MemoryImage::NewImage()) << c.error;
    }
}

TEST(ApplyChannelTable, RowsBeyondTheChannelCountAreUnknown) {
    MemoryImage image = MemoryImage::NewImage();
    // The upper limit in the message follows the count: 160 rows are Pr and 1 to 159, so 160 is
    // the first unknown label.
    EXPECT_EQ(ApplyChannelTable(image, 160, Table({"160\t\t\t\t\t\t\t"}), "t.tsv").error(),
              "t.tsv: line 2: \"160\" is not a row of this table (Pr, 1 to 159)");
    EXPECT_TRUE(ApplyChannelTable(image, 160, Table({"159\t145.5\t\t\t\t\t\t"}), "t.tsv").ok());
    EXPECT_EQ(image.Record(160)[12], 0xFF) << "records past the count are not committed";
}

TEST(ApplyChannelTable, AcceptsWindowsLineEndsAndItsOwnOutput) {
    MemoryImage image = MemoryImage::NewImage();
    std::string table = Table({"Pr\t145.5\t145.5\t\t\tHigh\tLock\tCALL"});
    std::string crlf;
    // Each line end becomes CR LF. If the CR were kept while reading, it would end up in the last
    // column, the channel name, which takes no such character.
    for (const char c : table) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    ASSERT_TRUE(ApplyChannelTable(image, 200, crlf, "t.tsv").ok());
    const MemoryImage once = image;
    // The rows stored from the CR LF text are printed with plain line ends and applied once more,
    // so both forms must lead to the same bytes.
    ASSERT_TRUE(ApplyChannelTable(image, 200, FormatChannelTable(image, 200), "t.tsv").ok());
    EXPECT_EQ(image, once);
}

}  // namespace
