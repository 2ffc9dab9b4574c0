/*
 * Covers copying channel rows as tab-separated text and pasting them back. FormatClipboardRows
 * writes the cells of the chosen rows; ParsePastedRows takes a text, the row the paste starts at
 * and the row count, and returns an outcome with the rows or a message; PasteRows then puts the
 * rows into the channels. Parsing is given no image or channels, so a refusal comes before they
 * could be changed.
 */
#include "files/ChannelClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/ChannelTableText.h"
#include "image/ChannelRows.h"
#include "image/RowCommands.h"
#include "image/ToneNameTable.h"

namespace {

const std::string kFormat = "Error Data Format\xEF\xBC\x8CPlease input again";

// Rows of every kind the table shows: full, receive-only, DCS both ways, a name alone, empty.
MemoryImage PlanImage() {
    MemoryImage image = MemoryImage::NewImage();
    const std::vector<ChannelRowTexts> rows = {
        {{"145.50000", "145.50000", "67.0", "D023N", "High", "Lock", "CALL"}},
        {{"446.00625", "", "", "", "Low", "UnLock", ""}},
        {{"430.05000", "439.05000", "D754I", "254.1", "Middle", "Lock", "RPT-_9"}},
        {{"", "", "", "", "", "", "NOTE"}},
    };
    // The index in `rows` is the channel row; from row 4 on the image stays as new, which the
    // tests use as empty rows.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EncodeChannelRow(image, static_cast<int>(r), rows[r]);
    }
    return image;
}

TEST(ChannelClipboardText, CopyWritesTheSevenCellsOfEachRowSeparatedByTabs) {
    const std::vector<Channel> cells = DecodeChannels(PlanImage(), 200);
    // The rows need not be adjacent, and neither a header nor a label is written. Row 9 is empty
    // and still gives its six tabs.
    EXPECT_EQ(FormatClipboardRows(cells, {0, 3, 9}),
              "145.50000\t145.50000\t67.0\tD023N\tHigh\tLock\tCALL\n"
              "\t\t\t\t\t\tNOTE\n"
              "\t\t\t\t\t\t\n");
}

TEST(ChannelClipboardText, CopyThenPasteIntoOtherRowsGivesTheSameCells) {
    const ToneNameTable tones;
    MemoryImage image = PlanImage();
    std::vector<Channel> cells = DecodeChannels(image, 160);
    const RowList source = {0, 1, 2, 3, 4};
    // Five rows from 155 fill 155 to 159, the last ones of 160, so this is also the tightest fit
    // that is accepted.
    const PastedRows pasted = ParsePastedRows(FormatClipboardRows(cells, source), 155, 160, tones);
    ASSERT_EQ(pasted.outcome, PastedRows::Outcome::Rows) << pasted.message;
    ChannelRows rows(cells, image);
    ASSERT_TRUE(PasteRows(rows, 155, pasted.rows).ok());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[155 + i], cells[i]) << i;
    }
}

TEST(ChannelClipboardText, PasteTakesChannelsOutputWithItsHeaderAndLabels) {
    const ToneNameTable tones;
    const MemoryImage image = PlanImage();
    const std::string table = FormatChannelTable(image, 200);
    // The header and the lines of Pr to 3, as a user copies them out of the printed table.
    std::string text;
    // The five lines are the header and rows Pr to 3. Each line end becomes CR LF, as Windows
    // programs write it.
    std::size_t at = 0;
    for (int line = 0; line < 5; ++line) {
        const std::size_t end = table.find('\n', at);
        text += table.substr(at, end - at) + "\r\n";
        at = end + 1;
    }
    const PastedRows pasted = ParsePastedRows(text, 10, 200, tones);
    ASSERT_EQ(pasted.outcome, PastedRows::Outcome::Rows) << pasted.message;
    // Four rows remain of the five lines: the header is dropped, and the labels Pr to 3 are cut
    // off and do not clash with the start at row 10.
    const std::vector<Channel> expected = DecodeChannels(image, 4);
    EXPECT_EQ(pasted.rows, expected);

    // The whole table fits from Pr on and not a row later.
    EXPECT_EQ(ParsePastedRows(table, 0, 200, tones).rows.size(), 200u);
    const PastedRows late = ParsePastedRows(table, 1, 200, tones);
    EXPECT_EQ(late.outcome, PastedRows::Outcome::Refused);
    EXPECT_EQ(late.message,
              "Line 201: no row is left for it; the paste starts at row 1 and the last row is 199");
}

TEST(ChannelClipboardText, PasteChecksCellsAndRowRules) {
    const ToneNameTable tones;
    // A header without the label column, blanks around cells, tones in any case, a row label.
    const PastedRows pasted = ParsePastedRows(
        "RX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n"
        " 145.5 \t\td023n\toff\t\t\tAB\n"
        " 5\t\t430\t\t\tLow\t\t\n"
        "\t\t\t\t\t\tZ\n",
        0, 200, tones);
    ASSERT_EQ(pasted.outcome, PastedRows::Outcome::Rows) << pasted.message;
    // With a frequency, an empty power becomes High and an empty lock Lock; without one, as in the
    // third row, both stay empty. The label 5 is dropped, though that line is the second row and
    // the header has no label column.
    const std::vector<ChannelRowTexts> expected = {
        {{"145.50000", "", "D023N", "OFF", "High", "Lock", "AB"}},
        {{"", "430.00000", "", "", "Low", "Lock", ""}},
        {{"", "", "", "", "", "", "Z"}},
    };
    ASSERT_EQ(pasted.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pasted.rows[i].Texts(), expected[i]) << i;
    }
}

TEST(ChannelClipboardText, PasteTakesTonesByValueAndFrequenciesWithADecimalComma) {
    const ToneNameTable tones;
    const PastedRows pasted = ParsePastedRows(
        "146,52\t145,5\t100\t67.00\tHigh\tLock\tA\n433,0125\t\t0254.10\td023n\tLow\tUnLock\t\n", 3,
        200, tones);
    ASSERT_EQ(pasted.outcome, PastedRows::Outcome::Rows) << pasted.message;
    ASSERT_EQ(pasted.rows.size(), 2u);
    // Tones match by their value: 100 is found as 100.0, 67.00 as 67.0 and, in the next row,
    // 0254.10 as 254.1.
    EXPECT_EQ(pasted.rows[0].Texts(),
              (ChannelRowTexts{{"146.52000", "145.50000", "100.0", "67.0", "High", "Lock", "A"}}));
    EXPECT_EQ(pasted.rows[1].Texts(),
              (ChannelRowTexts{{"433.01250", "", "254.1", "D023N", "Low", "UnLock", ""}}));
}

TEST(ChannelClipboardText, ARefusedPasteNamesTheLineAndColumn) {
    const ToneNameTable tones;
    struct Case {
        std::string text;
        int first;
        int rowCount;
        std::string message;
    };
    const std::string good = "145.50000\t145.50000\tOFF\tOFF\tHigh\tLock\tA\n";
    const Case cases[] = {
        {good + "99.9\t\t\t\t\t\t\n", 0, 200, "Line 2, column \"RX Freq\": " + kFormat},
        {good + "\n145.5\t145.0025\t\t\t\t\t\n", 0, 200,
         "Line 3, column \"TX Freq\": Error data Value\xEF\xBC\x8CPlease input according the step "
         "value(6.25K/5k)"},
        {"145.5\t\t67.1\t\t\t\t\n", 0, 200,
         "Line 1, column \"QT/DQT Dec\": \"67.1\" is not a tone of the list (e.g. OFF, 67.0, "
         "D023N)"},
        {"145.5\t\t\t\thigh\t\t\n", 0, 200,
         "Line 1, column \"TX Power\": \"high\" is not a power (High, Middle, Low or empty)"},
        {"145.5\t\t\t\t\tLOCK\t\n", 0, 200,
         "Line 1, column \"CHN Lock\": \"LOCK\" is not a lock state (Lock, UnLock or empty)"},
        {"145.5\t\t\t\t\t\tAB C\n", 0, 200,
         "Line 1, column \"Channel Name\": \"AB C\" holds ' '; a name takes 0-9, A-Z, - and _"},
        {"\t\t\t\tHigh\t\tA\n", 0, 200,
         "Line 1, column \"TX Power\": a row without an RX or TX frequency takes no power; give "
         "it a frequency or leave the cell empty"},
        {"\t\tOFF\t\t\t\t\n", 0, 200,
         "Line 1, column \"QT/DQT Dec\": a row without an RX or TX frequency takes no tone; give "
         "it a frequency or leave the cell empty"},
        {good + "145.5\t145.5\n", 0, 200,
         "Line 2: 2 cells; a row has 7 (RX Freq to Channel Name), separated by tabs"},
        {"200\t" + good, 0, 200,
         "Line 1: \"200\" is not a row label (Pr, 1 to 199), and a row has 7 cells"},
        {good + good + good, 158, 160,
         "Line 3: no row is left for it; the paste starts at row 158 and the last row is 159"},
        {"\t\t\t\t\t\t" + std::string(50, 'N') + "\x01\n", 0, 200,
         "Line 1, column \"Channel Name\": \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...\" is "
         "longer than 6 characters"},
        {"\t\t\t\t\t\tA\x1B\n", 0, 200,
         "Line 1, column \"Channel Name\": \"A\\x1B\" holds '\\x1B'; a name takes 0-9, A-Z, - "
         "and _"},
    };
    for (const Case& c : cases) {
        const PastedRows pasted = ParsePastedRows(c.text, c.first, c.rowCount, tones);
        EXPECT_EQ(pasted.outcome, PastedRows::Outcome::Refused) << c.message;
        EXPECT_EQ(pasted.message, c.message);
        // Also holds where a good line came first: a refused paste hands over no part of its rows.
        EXPECT_TRUE(pasted.rows.empty());
    }
}

TEST(ChannelClipboardText, TextThatIsNoTableIsToldApart) {
    const ToneNameTable tones;
    const std::string header =
        "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n";
    // The header alone has no rows. The last text holds a tab but is binary; its length is given
    // because the zero bytes would otherwise end it early.
    for (const std::string& text :
         {std::string(), std::string("146.52000"), std::string("hello world\n"), header,
          std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\t", 18)}) {
        const PastedRows pasted = ParsePastedRows(text, 0, 200, tones);
        EXPECT_EQ(pasted.outcome, PastedRows::Outcome::NotTableText) << text;
        EXPECT_EQ(pasted.message,
                  "The clipboard holds no channel rows (lines of 7 cells separated by tabs).");
    }
}

}  // namespace
