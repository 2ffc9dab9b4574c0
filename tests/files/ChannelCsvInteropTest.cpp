// Channel lists as users bring them: exports of other programs in the full and the older layout,
// a spreadsheet's file; and plans that go out and come back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/csv/ChannelCsvPlacement.h"
#include "files/csv/ChannelCsvReader.h"
#include "files/csv/ChannelCsvWriter.h"
#include "image/ChannelRow.h"
#include "image/ToneNameTable.h"

// GoogleTest finds this by argument-dependent lookup, which would miss it inside the unnamed
// namespace below; failed comparisons then print the line and text of a note instead of its raw
// bytes.
void PrintTo(const CsvLineNote& note, std::ostream* out) {
    *out << note.line << ": " << note.text;
}

namespace {

// Binary mode keeps CR LF and a byte-order mark as they are in the file, which the spreadsheet
// case depends on. A file that cannot be opened gives an empty string; the reader refuses that as
// an empty file, so the test fails at its fileRefusal check.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(RK350_CSV_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExpectedRow {
    int record;
    ChannelRowTexts cells;  // RX, TX, decode, encode, power, lock, name
};

// The CSV set on a new image at its Locations, as the image's table then shows it.
struct Imported {
    ChannelCsvReading reading;
    MemoryImage image = MemoryImage::NewImage();
};

// Runs the three steps of an import in their order: read the text, choose the rows, store them. A
// refused file yields no channels, so the image then stays as new; callers check fileRefusal first
// to tell this from an empty list.
Imported Import(const std::string& text) {
    Imported imported;
    imported.reading = ReadChannelCsv(text, kRecordCount, CsvLocations::Read);
    // The last argument is false, so each channel goes to the row its Location names instead of
    // the next empty one.
    StorePlacedChannels(imported.image, PlaceChannels(imported.image, kRecordCount,
                                                      imported.reading.channels, false));
    return imported;
}

// Compares the whole table and not just the listed rows: a row missing from the list is expected
// to have seven empty cells, so a channel stored in the wrong place fails twice, once where it is
// and once where it should be. The record numbers index a vector unchecked and must be below
// kRecordCount.
void ExpectTable(const MemoryImage& image, const std::vector<ExpectedRow>& expected) {
    std::vector<ChannelRowTexts> rows(kRecordCount);
    for (const ExpectedRow& row : expected) {
        rows[row.record] = row.cells;
    }
    for (int r = 0; r < kRecordCount; ++r) {
        EXPECT_EQ(DecodeChannelRow(image, r).cells, rows[r].cells) << "row " << r;
    }
}

// Covers receive-only (row 5 has no TX), cross-band (row 4) and different tones for decode and
// encode (row 6: D131N and 141.3). Rows 9 to 11 are not in the list and so must stay empty.
TEST(ChannelCsvInterop, FullLayoutWithRepeatersEveryModeAndWatts) {
    const Imported imported = Import(Fixture("full-21-columns.csv"));
    ASSERT_FALSE(imported.reading.fileRefusal);
    EXPECT_TRUE(imported.reading.refused.empty());
    ExpectTable(imported.image,
                {
                    {0, {{"146.52000", "146.52000", "", "", "High", "Lock", "CALLIN"}}},
                    {1, {{"145.23000", "144.63000", "", "100.0", "High", "Lock", "W6CX"}}},
                    {2, {{"147.06000", "147.66000", "123.0", "123.0", "High", "Lock", "K6LNK"}}},
                    {3, {{"442.90000", "447.90000", "D047N", "D047N", "High", "Lock", "N6NFI"}}},
                    {4, {{"146.58000", "446.00000", "", "", "Low", "Lock", "XBAND"}}},
                    {5, {{"162.55000", "", "", "", "High", "Lock", "NOAA1"}}},
                    {6, {{"462.55000", "467.55000", "D131N", "141.3", "Middle", "Lock", "GMRS15"}}},
                    {7, {{"446.00625", "446.00625", "D754N", "D023I", "Low", "Lock", "DCSX"}}},
                    {8, {{"446.01875", "446.01875", "67.0", "", "Low", "Lock", "PMR2"}}},
                    {12, {{"440.12500", "435.12500", "D411I", "D411I", "Low", "Lock", "W6YX"}}},
                });
    const std::vector<CsvLineNote> adjustments = {
        {2, "Name \"Calling\" stored as \"CALLIN\""}, {2, "Power \"5.0W\" taken as High"},
        {3, "Power \"5.0W\" taken as High"},          {4, "Power \"5.0W\" taken as High"},
        {5, "Power \"4.0W\" taken as High"},          {6, "Power \"1.0W\" taken as Low"},
        {7, "Power \"5.0W\" taken as High"},          {8, "Power \"2.0W\" taken as Middle"},
        {9, "Power \"0.5W\" taken as Low"},           {10, "Power \"0.5W\" taken as Low"},
    };
    EXPECT_EQ(imported.reading.adjustments, adjustments);
}

// A missing Power column gives High without a note, because nothing the user wrote was changed.
// The tones must still come out right without a separate receive code: row 3 uses one code, 025,
// with a different polarity for each direction.
TEST(ChannelCsvInterop, OlderLayoutWithoutRxDtcsCodeCrossModeAndPower) {
    const Imported imported = Import(Fixture("older-18-columns.csv"));
    ASSERT_FALSE(imported.reading.fileRefusal);
    EXPECT_TRUE(imported.reading.refused.empty());
    ExpectTable(imported.image,
                {
                    {1, {{"145.39000", "144.79000", "", "131.8", "High", "Lock", "KE6TZ"}}},
                    {2, {{"146.55000", "146.55000", "", "", "High", "Lock", "SIMPLE"}}},
                    {3, {{"444.50000", "449.50000", "D025I", "D025N", "High", "Lock", "WR6ABC"}}},
                });
    EXPECT_EQ(imported.reading.adjustments,
              (std::vector<CsvLineNote>{{3, "Name \"SIMPLEX\" stored as \"SIMPLE\""}}));
}

// The commas inside the quoted names do not split the field. "Club, North" loses the comma and the
// space, turns to upper case and is cut after six characters: CLUBNO.
TEST(ChannelCsvInterop, SpreadsheetWithReorderedColumnsQuotesCrLfAndByteOrderMark) {
    const Imported imported = Import(Fixture("spreadsheet.csv"));
    ASSERT_FALSE(imported.reading.fileRefusal);
    EXPECT_TRUE(imported.reading.refused.empty());
    ExpectTable(imported.image,
                {
                    {1, {{"145.62500", "145.02500", "100.0", "100.0", "High", "Lock", "CLUBNO"}}},
                    {2, {{"154.28000", "154.28000", "", "67.0", "Low", "Lock", "FIREDE"}}},
                    {3, {{"433.50000", "433.50000", "D023N", "D023N", "Middle", "Lock", "HAM"}}},
                });
    // The quoted line break in line 3 moves the last channel to line 6.
    EXPECT_EQ(imported.reading.adjustments,
              (std::vector<CsvLineNote>{{2, "Name \"Club, North\" stored as \"CLUBNO\""},
                                        {3, "Name \"Fire, Dept\" stored as \"FIREDE\""},
                                        {6, "Name \"ham\" stored as \"HAM\""}}));
}

// The table as an import gives it back: the lock aside, which the CSV does not carry.
std::vector<ChannelRowTexts> TableWithoutLocks(const MemoryImage& image) {
    std::vector<ChannelRowTexts> rows;
    for (int r = 0; r < kRecordCount; ++r) {
        ChannelRowTexts row = DecodeChannelRow(image, r);
        row[ColumnLock].clear();
        rows.push_back(row);
    }
    return rows;
}

// Adjustments may happen on the first import only. What the export writes has to be in the form
// the reader takes unchanged, so the second reading must have no notes and give the same cells.
TEST(ChannelCsvInterop, ExportedFixturesComeBackAsTheSameTable) {
    for (const char* name : {"full-21-columns.csv", "older-18-columns.csv", "spreadsheet.csv"}) {
        const Imported first = Import(Fixture(name));
        const ChannelCsvExport exported = WriteChannelCsv(first.image, kRecordCount);
        const Imported second = Import(exported.text);
        EXPECT_TRUE(second.reading.refused.empty()) << name;
        EXPECT_TRUE(second.reading.adjustments.empty()) << name;
        EXPECT_EQ(TableWithoutLocks(second.image), TableWithoutLocks(first.image)) << name;
    }
}

// A random plan of valid rows: frequencies on either raster from 100 to 600 MHz, simplex,
// repeater, cross-band and receive-only pairs, rows with TX alone, tones from the whole list,
// every power and lock, names of up to six characters of the name set.
class RandomPlan {
public:
    // The same seed gives the same plan with one standard library; the distribution may turn the
    // same generator output into other numbers with another library.
    explicit RandomPlan(unsigned seed) : random_(seed) {}

    // Leaves about one row in five empty, so that gaps in the table are tested too.
    MemoryImage Image() {
        MemoryImage image = MemoryImage::NewImage();
        for (int r = 0; r < kRecordCount; ++r) {
            if (Below(5) > 0) {
                EncodeChannelRow(image, r, Row());
            }
        }
        return image;
    }

private:
    // Gives a number from 0 to n - 1; n must be at least 1, or the bounds of the distribution are
    // reversed. Every call advances random_, so adding or moving a call changes the plans of all
    // seeds.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Counts in units of 10 Hz, so 500 is 5 kHz and 625 is 6.25 kHz. The start is rounded up to a
    // multiple of the step, and the highest results are 599.99500 and 599.99375; 600 itself is not
    // drawn.
    std::string Frequency() {
        const long step = Below(2) == 0 ? 500 : 625;
        const long units =
            (10000000 + step - 1) / step * step + step * Below(static_cast<int>(50000000 / step));
        // Adding 100000 and dropping the first digit keeps the leading zeros of the fraction:
        // 14500500 gives "145" and "100500", hence "145.00500".
        return std::to_string(units / 100000) + "." +
               std::to_string(100000 + units % 100000).substr(1);
    }

    ChannelRowTexts Row() {
        static const char* const kPowers[] = {"High", "Middle", "Low"};
        static const char* const kLocks[] = {"Lock", "UnLock"};
        static const std::string kNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
        ChannelRowTexts row;
        row[ColumnRx] = Below(8) == 0 ? "" : Frequency();
        // 0 makes a simplex row, 1 a receive-only row, and 2 and 3 draw a TX frequency of its own,
        // often in another band.
        const int pair = Below(4);
        row[ColumnTx] = pair == 0 ? row[ColumnRx] : pair == 1 ? "" : Frequency();
        // Without this, a row with no RX could also lack TX and would hold tones and a power but
        // no frequency. It gets a TX alone, the kind of row the export leaves out.
        if (row[ColumnRx].empty() && row[ColumnTx].empty()) {
            row[ColumnTx] = Frequency();
        }
        row[ColumnDecodeTone] = tones_[Below(tones_.size())];
        row[ColumnEncodeTone] = tones_[Below(tones_.size())];
        row[ColumnPower] = kPowers[Below(3)];
        row[ColumnLock] = kLocks[Below(2)];
        // The length is 0 to 6, so empty names occur as well.
        for (int length = Below(7); length > 0; --length) {
            row[ColumnName] += kNameCharacters[Below(static_cast<int>(kNameCharacters.size()))];
        }
        return row;
    }

    std::mt19937 random_;
    ToneNameTable tones_;
};

// Compares the decoded cells of all rows for 100 plans. The seed in each message is enough to
// build the failing plan again.
TEST(ChannelCsvInterop, RandomPlansSurviveExportAndImportCellForCell) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const MemoryImage plan = RandomPlan(seed).Image();
        const ChannelCsvExport exported = WriteChannelCsv(plan, kRecordCount);
        const Imported imported = Import(exported.text);
        ASSERT_TRUE(imported.reading.refused.empty()) << "seed " << seed;
        ASSERT_TRUE(imported.reading.adjustments.empty()) << "seed " << seed;
        for (int r = 0; r < kRecordCount; ++r) {
            ChannelRowTexts expected = DecodeChannelRow(plan, r);
            if (expected[ColumnRx].empty()) {
                expected = {};  // a row without RX is not written, so it stays empty
            } else {
                // The import goes into a new image, where no row has a lock to keep, so an UnLock
                // of the plan comes back as Lock.
                expected[ColumnLock] = "Lock";  // the lock of a new row
            }
            ASSERT_EQ(DecodeChannelRow(imported.image, r), expected)
                << "seed " << seed << " row " << r;
        }
        // A row may be reported as left out only if it has a TX but no RX; an empty row loses
        // nothing and must not be listed.
        for (const int record : exported.leftOut) {
            ASSERT_TRUE(DecodeChannelRow(plan, record)[ColumnRx].empty());
            ASSERT_FALSE(DecodeChannelRow(plan, record)[ColumnTx].empty());
        }
    }
}

}  // namespace
