// What reading the channel CSV refuses and adjusts, with the line it names.
#include "files/csv/ChannelCsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/MemoryImage.h"

// Has to stay outside the unnamed namespace, where GoogleTest's lookup by argument type would not
// find it.
void PrintTo(const CsvLineNote& note, std::ostream* out) {
    *out << note.line << ": " << note.text;
}

namespace {

// The 21 column names of the full layout. Line() below fills them by position, so a change of
// order or number here needs the same change there.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

// A line of the full layout; the squelch columns hold the writers' defaults.
std::string Line(const std::string& location, const std::string& name, const std::string& frequency,
                 const std::string& duplex = "", const std::string& offset = "0.000000",
                 const std::string& tone = "", const std::string& mode = "FM",
                 const std::string& power = "High") {
    // Joins the fields without quoting them, so a value with a comma or a quote must be passed in
    // already quoted. The five commas after the power make the last five fields empty, for 21 in
    // all.
    return location + "," + name + "," + frequency + "," + duplex + "," + offset + "," + tone +
           ",88.5,88.5,023,NN,023,Tone->Tone," + mode + ",5.00,," + power + ",,,,,\n";
}

TEST(ChannelCsvReader, RefusesTextsThatAreNoChannelCsv) {
    const MemoryImage image = MemoryImage::NewImage();
    // The size is passed along because the image holds NUL bytes, at which a plain C string would
    // end.
    const std::string imageBytes(reinterpret_cast<const char*>(image.data()), image.size());
    struct Case {
        const char* what;
        std::string text;
        CsvLineNote refusal;
    };
    const std::string noLocation =
        "the header has no Location column; a channel CSV starts with a line such as "
        "Location,Name,Frequency,Duplex,Offset,Tone,...";
    const std::vector<Case> cases = {
        {"empty",
         "",
         {0,
          "the file is empty; a channel CSV starts with a header line "
          "(Location,Name,Frequency,...)"}},
        {"blank lines and a byte-order mark only",
         "\xEF\xBB\xBF\n\r\n,,\n",
         {0,
          "the file is empty; a channel CSV starts with a header line "
          "(Location,Name,Frequency,...)"}},
        {"an image file",
         imageBytes,
         {1, "a NUL byte: this is no text file, and a channel CSV is text"}},
        {"a NUL byte in line 3",
         kHeader + Line("1", "A", "146.52") + std::string("2,B\0,146.52\n", 12),
         {3, "a NUL byte: this is no text file, and a channel CSV is text"}},
        {"prose", "Dear club members,\nhere are our channels.\n", {1, noLocation}},
        {"the channels table", "Channel NO.\tRX Freq\tTX Freq\n", {1, noLocation}},
        {"no Location", "Name,Frequency\nA,146.52\n", {1, noLocation}},
        {"no Frequency",
         "\nLocation,Name,Duplex\n1,A,\n",
         {2,
          "the header has no Frequency column; a channel CSV starts with a line such as "
          "Location,Name,Frequency,Duplex,Offset,Tone,..."}},
        {"a column twice",
         "Location,Frequency,Name,frequency\n",
         {1, "the header names the column Frequency twice (fields 2 and 4)"}},
        {"a header quote not closed",
         "Location,\"Frequency\n1,146.52\n",
         {1, "a quoted field is not closed before the end of the file"}},
        {"50 MB",
         std::string(50 * 1024 * 1024, 'x'),
         {0,
          "the file is larger than 16 MB, far more than a channel list of 200 rows takes; it is "
          "not read"}},
    };
    for (const Case& c : cases) {
        const ChannelCsvReading reading = ReadChannelCsv(c.text, 200, CsvLocations::Read);
        // Must stop the test on failure, as the next line dereferences the optional refusal.
        ASSERT_TRUE(reading.fileRefusal) << c.what;
        EXPECT_EQ(*reading.fileRefusal, c.refusal) << c.what;
        EXPECT_TRUE(reading.channels.empty()) << c.what;
    }
}

TEST(ChannelCsvReader, AppendingNeedsNoLocationColumn) {
    const ChannelCsvReading reading =
        ReadChannelCsv("Name,Frequency\nA,146.52\nB,146.55\n", 200, CsvLocations::Ignore);
    ASSERT_FALSE(reading.fileRefusal);
    ASSERT_EQ(reading.channels.size(), 2u);
    EXPECT_EQ(reading.channels[1].line, 3);
    EXPECT_EQ(reading.channels[1].location, -1);
    EXPECT_EQ(reading.channels[1].cells.CellText(ColumnRx), "146.55000");
}

// One bad line costs only itself: it is reported with its number and one reason, and the reading
// goes on to the good line at the end.
TEST(ChannelCsvReader, RefusesBadLinesWithTheirNumberAndTakesTheOthers) {
    struct Case {
        std::string line;
        std::string reason;
    };
    const std::string notARow = " is not a row of this table (0 for Pr, 1 to 199)";
    const std::string outOfBand = " is not a frequency from 100 to 600 MHz";
    const std::string offRaster = " is on neither the 5 kHz nor the 6.25 kHz raster";
    // Each entry is exactly one line of the file, or the expected numbers below would shift.
    // 99.995 and 600.00625 lie on a raster just outside the band, so they test its limits alone.
    // The TX frequency is checked after the offset is applied: 599 + 5 = 604 is too high, and
    // 146.52 - 0.6001 = 145.9199 is on no raster.
    const std::vector<Case> cases = {
        {Line("200", "A", "146.52"), "Location \"200\"" + notARow},
        {Line("-1", "A", "146.52"), "Location \"-1\"" + notARow},
        {Line("1.5", "A", "146.52"), "Location \"1.5\"" + notARow},
        {Line("", "A", "146.52"), "Location \"\"" + notARow},
        {Line("9", "A", "146.52") + "", "Location 9 is given already on line 2"},
        {Line("10", "A", "99.995000"), "Frequency \"99.995000\"" + outOfBand},
        {Line("11", "A", "600.006250"), "Frequency \"600.006250\"" + outOfBand},
        {Line("12", "A", "abc"), "Frequency \"abc\"" + outOfBand},
        {Line("13", "A", "146.521300"), "Frequency \"146.521300\"" + offRaster},
        {Line("14", "A", ""), "the Frequency is empty"},
        {Line("15", "A", "599.000000", "+", "5.000000"),
         "the TX frequency 604.000000 (Frequency + Offset)" + outOfBand},
        {Line("16", "A", "146.520000", "-", "0.600100"),
         "the TX frequency 145.919900 (Frequency - Offset)" + offRaster},
        {Line("17", "A", "146.520000", "+", "abc"),
         "Offset \"abc\" is not a number of MHz (Duplex +)"},
        {Line("18", "A", "146.520000", "split", ""),
         "Duplex split needs the TX frequency in Offset, which is empty"},
        {Line("19", "A", "146.520000", "split", "700.000000"),
         "the TX frequency \"700.000000\" (Offset of Duplex split)" + outOfBand},
        {Line("20", "A", "146.520000", "x"),
         "Duplex \"x\" is not one of empty, +, -, split or off"},
        {"21,A,146.52,,,Tone,69.4,,,,,,FM\n",
         "rToneFreq \"69.4\" is not a CTCSS tone of the list (67.0 to 254.1 Hz)"},
        {Line("22", "A", "146.52", "", "", "TSQL-R"),
         "Tone \"TSQL-R\" is not a squelch mode this radio has (empty, Tone, TSQL, DTCS or "
         "Cross)"},
        {Line("23", "A", "121.5", "", "", "", "AM"),
         "Mode \"AM\" cannot be programmed into this radio, which has FM channels only"},
        {Line("24", "A", "146.52", "", "", "", "DV"),
         "Mode \"DV\" cannot be programmed into this radio, which has FM channels only"},
        {"25,A,146.52,,,,,,,,,,,,,,,,,,,extra\n", "22 fields, but the header has 21"},
        {"26,\"A\"B,146.52\n", "text follows the closing quote of field 2"},
    };
    // The bad lines stand between two good ones; the first good line also names Location 9.
    std::string text = kHeader + Line("9", "GOOD", "146.52");
    for (const Case& c : cases) {
        text += c.line;
    }
    text += Line("199", "LAST", "146.55");
    // Of two lines with the same Location the first one stays, so Location 9 is still the GOOD
    // channel. LAST uses 199, the highest row allowed.
    const ChannelCsvReading reading = ReadChannelCsv(text, 200, CsvLocations::Read);
    ASSERT_FALSE(reading.fileRefusal);
    std::vector<CsvLineNote> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        expected.push_back({static_cast<int>(i) + 3, cases[i].reason});
    }
    EXPECT_EQ(reading.refused, expected);
    ASSERT_EQ(reading.channels.size(), 2u);
    EXPECT_EQ(reading.channels[0].location, 9);
    EXPECT_EQ(reading.channels[1].location, 199);
    EXPECT_EQ(reading.channels[1].line, static_cast<int>(cases.size()) + 3);
}

// The limit follows the row count passed in, not the size of the largest table: 159 is accepted,
// 160 refused, and the message names the smaller range.
TEST(ChannelCsvReader, RefusesLocationsBeyondA160RowTable) {
    const ChannelCsvReading reading = ReadChannelCsv(
        kHeader + Line("159", "A", "146.52") + Line("160", "B", "146.52"), 160, CsvLocations::Read);
    ASSERT_EQ(reading.channels.size(), 1u);
    EXPECT_EQ(reading.refused,
              (std::vector<CsvLineNote>{
                  {3, "Location \"160\" is not a row of this table (0 for Pr, 1 to 159)"}}));
}

TEST(ChannelCsvReader, AnUnclosedQuoteRefusesItsLineAndEndsTheFile) {
    const ChannelCsvReading reading = ReadChannelCsv(
        kHeader + Line("1", "A", "146.52") + "2,\"B,146.52\n3,C,146.55\n", 200, CsvLocations::Read);
    EXPECT_EQ(reading.channels.size(), 1u);
    EXPECT_EQ(
        reading.refused,
        (std::vector<CsvLineNote>{{3, "a quoted field is not closed before the end of the file"}}));
}

// Names and power values that do not fit are changed and reported instead of refused, so all lines
// here must give a channel.
TEST(ChannelCsvReader, AdjustsNamesAndPowerAndSaysSo) {
    struct Case {
        std::string name;
        std::string power;
        const char* storedName;
        const char* storedPower;
        std::vector<std::string> adjustments;
    };
    // Names turn to upper case, lose characters outside the name set and are cut to six, possibly
    // down to nothing. Level words and their short forms pass in any case without a note, and so
    // does an empty power, which means High. Watts are High from 4, Middle from 2 and Low below,
    // so 3.9 is Middle and 1.99 Low. The literal after \xFF is split because the C would otherwise
    // be read as part of the hex escape.
    const std::vector<Case> cases = {
        {"RPT1", "High", "RPT1", "High", {}},
        {"Repeater 1", "H", "REPEAT", "High", {"Name \"Repeater 1\" stored as \"REPEAT\""}},
        {"a_b-c", "mid", "A_B-C", "Middle", {"Name \"a_b-c\" stored as \"A_B-C\""}},
        {"K6.ABC", "Med", "K6ABC", "Middle", {"Name \"K6.ABC\" stored as \"K6ABC\""}},
        {"Café", "m", "CAF", "Middle", {"Name \"Café\" stored as \"CAF\""}},
        {"AB\xFF"
         "C",
         "l",
         "ABC",
         "Low",
         {"Name \"AB\\xFFC\" stored as \"ABC\""}},
        {"\"\"\"\"", "", "", "High", {"Name \"\"\" stored as \"\""}},
        {"N1", "LOW", "N1", "Low", {}},
        {"N2", "middle", "N2", "Middle", {}},
        {"N3", "5.0W", "N3", "High", {"Power \"5.0W\" taken as High"}},
        {"N4", "4W", "N4", "High", {"Power \"4W\" taken as High"}},
        {"N5", "3.9 W", "N5", "Middle", {"Power \"3.9 W\" taken as Middle"}},
        {"N6", "2.0w", "N6", "Middle", {"Power \"2.0w\" taken as Middle"}},
        {"N7", "1.99W", "N7", "Low", {"Power \"1.99W\" taken as Low"}},
        {"N8", "0.5W", "N8", "Low", {"Power \"0.5W\" taken as Low"}},
        {"N9",
         "Turbo",
         "N9",
         "High",
         {"Power \"Turbo\" is no power level of this radio; taken as High"}},
    };
    std::string text = kHeader;
    // Locations start at 1 and lines at 2, after the header, so case i is found on line i + 2.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        text +=
            Line(std::to_string(i + 1), cases[i].name, "146.52", "", "", "", "FM", cases[i].power);
    }
    const ChannelCsvReading reading = ReadChannelCsv(text, 200, CsvLocations::Read);
    ASSERT_TRUE(reading.refused.empty());
    ASSERT_EQ(reading.channels.size(), cases.size());
    std::vector<CsvLineNote> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(reading.channels[i].cells.CellText(ColumnName), cases[i].storedName);
        EXPECT_EQ(reading.channels[i].cells.CellText(ColumnPower), cases[i].storedPower);
        // Cases with an empty list add nothing, so a note for a value that was taken as it stands
        // makes the final comparison fail.
        for (const std::string& adjustment : cases[i].adjustments) {
            expected.push_back({static_cast<int>(i) + 2, adjustment});
        }
    }
    EXPECT_EQ(reading.adjustments, expected);
}

// The lock is matched in any case and stored in the table's spelling. An empty field stays empty,
// which lets the placement keep the lock of the row or use the default. An unknown word refuses
// the line, unlike an unknown power, which is taken as High.
TEST(ChannelCsvReader, ALockColumnSetsTheLock) {
    const ChannelCsvReading reading = ReadChannelCsv(
        "Location,Frequency,Lock\n1,146.52,UnLock\n2,146.52,lock\n3,146.52,\n4,146.52,maybe\n", 200,
        CsvLocations::Read);
    ASSERT_EQ(reading.channels.size(), 3u);
    EXPECT_EQ(reading.channels[0].cells.CellText(ColumnLock), "UnLock");
    EXPECT_EQ(reading.channels[1].cells.CellText(ColumnLock), "Lock");
    EXPECT_EQ(reading.channels[2].cells.CellText(ColumnLock), "");
    EXPECT_EQ(reading.refused,
              (std::vector<CsvLineNote>{{5, "Lock \"maybe\" is neither Lock nor UnLock"}}));
}

}  // namespace
