/*
 * Pins down how the tone columns of a CSV row turn into the decode and encode cells of a channel,
 * and back. ReadSquelch takes a CsvSquelch and a ToneNameTable and gives a SquelchReading, whose
 * refusal is empty on success and otherwise holds the message; WriteSquelch goes the other way
 * from ToneCells alone. Tables of cases fix the mapping, the accepted spellings and the exact
 * refusals, and a last loop joins both directions over the whole tone list. The tests share no
 * state.
 */
#include "files/csv/ChannelCsvSquelch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ToneNameTable.h"

namespace {

// Distinct values in every tone column, and polarity letters that differ, so that a cell taken
// from the wrong column or the wrong letter shows.
CsvSquelch Columns(const char* tone, const char* crossMode) {
    // In order these are Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode and
    // CrossMode. In "RN" the first letter belongs to the transmitted code and the second to the
    // received one, so 047 when sent reads D047I, while 754 when received reads D754N.
    return {tone, "100.0", "123.0", "047", "RN", "754", crossMode};
}

// Plain DTCS uses DtcsCode 047 in both directions with one polarity letter each, hence D047I and
// D047N. RxDtcsCode counts only where a cross mode receives DTCS, so DTCS->DTCS sends D047I and
// requires D754N. In a cross mode the part before the arrow is sent and the part after it is
// required; a side left out is OFF.
TEST(ChannelCsvSquelch, ReadsEveryModeOfTheMapping) {
    struct Case {
        const char* tone;
        const char* crossMode;
        const char* encode;
        const char* decode;
    };
    // The mapping table: what is sent (encode) and what is required (decode).
    const std::vector<Case> cases = {
        {"", "", "OFF", "OFF"},
        {"Tone", "", "100.0", "OFF"},
        {"TSQL", "", "123.0", "123.0"},
        {"DTCS", "", "D047I", "D047N"},
        {"Cross", "Tone->Tone", "100.0", "123.0"},
        {"Cross", "Tone->DTCS", "100.0", "D754N"},
        {"Cross", "DTCS->Tone", "D047I", "123.0"},
        {"Cross", "->Tone", "OFF", "123.0"},
        {"Cross", "->DTCS", "OFF", "D754N"},
        {"Cross", "DTCS->", "D047I", "OFF"},
        {"Cross", "DTCS->DTCS", "D047I", "D754N"},
    };
    const ToneNameTable tones;
    for (const Case& c : cases) {
        const SquelchReading reading = ReadSquelch(Columns(c.tone, c.crossMode), tones);
        EXPECT_EQ(reading.refusal, "") << c.tone << " " << c.crossMode;
        // ToneCells holds decode first, while the table above lists encode first, so the two are
        // swapped here.
        EXPECT_EQ(reading.cells, (ToneCells{c.decode, c.encode})) << c.tone << " " << c.crossMode;
    }
}

TEST(ChannelCsvSquelch, TakesTheFormsSpreadsheetsAndHandsWrite) {
    struct Case {
        CsvSquelch columns;
        ToneCells cells;
    };
    // The cells are decode, then encode. 67 and 067.00 both give the list's spelling 67.0, and the
    // codes 23 and 26 are filled up to three digits. With polarity "nr" the sent code is normal
    // and the received one inverted: D754I to decode, D754N to encode.
    const std::vector<Case> cases = {
        {{"Tone", "67", "", "", "", "", ""}, {"OFF", "67.0"}},
        {{"tsql", "", "067.00", "", "", "", ""}, {"67.0", "67.0"}},
        {{" TSQL ", "", " 254.1 ", "", "", "", ""}, {"254.1", "254.1"}},
        {{"DTCS", "", "", "23", "", "", ""}, {"D023N", "D023N"}},  // no polarity: NN
        {{"dtcs", "", "", "754", "nr", "", ""}, {"D754I", "D754N"}},
        {{"cross", "", "", "", "", "26", "->dtcs"}, {"D026N", "OFF"}},
        // Columns the mode does not use are not looked at.
        {{"Tone", "88.5", "x", "y", "zz", "", "nonsense"}, {"OFF", "88.5"}},
    };
    const ToneNameTable tones;
    for (const Case& c : cases) {
        const SquelchReading reading = ReadSquelch(c.columns, tones);
        EXPECT_EQ(reading.refusal, "") << c.columns.tone;
        EXPECT_EQ(reading.cells, c.cells) << c.columns.tone;
    }
}

TEST(ChannelCsvSquelch, RefusesModesAndTonesThisRadioDoesNotHave) {
    struct Case {
        CsvSquelch columns;
        const char* refusal;
    };
    // Columns() fills the tone columns with valid values, so in the first four cases only the mode
    // can be at fault. No value is rounded or reinterpreted: 67.05 does not become 67.0, and 1e2
    // is refused though 100.0 is a tone of the list. 0023 has one digit too many, although the
    // shorter 23 is taken. An empty tone is refused as soon as the mode needs it.
    const std::vector<Case> cases = {
        {Columns("TSQL-R", ""),
         "Tone \"TSQL-R\" is not a squelch mode this radio has (empty, Tone, TSQL, DTCS or Cross)"},
        {Columns("DTCS-R", ""),
         "Tone \"DTCS-R\" is not a squelch mode this radio has (empty, Tone, TSQL, DTCS or Cross)"},
        {Columns("Cross", "Tone->"),
         "CrossMode \"Tone->\" is not one this radio has (Tone->Tone, Tone->DTCS, DTCS->Tone, "
         "->Tone, ->DTCS, DTCS-> or DTCS->DTCS)"},
        {Columns("Cross", ""),
         "CrossMode \"\" is not one this radio has (Tone->Tone, Tone->DTCS, DTCS->Tone, "
         "->Tone, ->DTCS, DTCS-> or DTCS->DTCS)"},
        {{"Tone", "69.4", "", "", "", "", ""},
         "rToneFreq \"69.4\" is not a CTCSS tone of the list (67.0 to 254.1 Hz)"},
        {{"TSQL", "", "67.05", "", "", "", ""},
         "cToneFreq \"67.05\" is not a CTCSS tone of the list (67.0 to 254.1 Hz)"},
        {{"Tone", "", "", "", "", "", ""},
         "rToneFreq \"\" is not a CTCSS tone of the list (67.0 to 254.1 Hz)"},
        {{"Tone", "1e2", "", "", "", "", ""},
         "rToneFreq \"1e2\" is not a CTCSS tone of the list (67.0 to 254.1 Hz)"},
        {{"DTCS", "", "", "024", "NN", "", ""},
         "DtcsCode \"024\" is not a DCS code of the list (023 to 754)"},
        {{"DTCS", "", "", "0023", "NN", "", ""},
         "DtcsCode \"0023\" is not a DCS code of the list (023 to 754)"},
        {{"Cross", "", "", "", "NN", "", "->DTCS"},
         "RxDtcsCode \"\" is not a DCS code of the list (023 to 754)"},
        {{"DTCS", "", "", "023", "NX", "", ""},
         "DtcsPolarity \"NX\" is not two letters N or R (transmit, then receive)"},
        {{"DTCS", "", "", "023", "N", "", ""},
         "DtcsPolarity \"N\" is not two letters N or R (transmit, then receive)"},
    };
    const ToneNameTable tones;
    for (const Case& c : cases) {
        // Only the message is compared; what the cells hold after a refusal is left open.
        EXPECT_EQ(ReadSquelch(c.columns, tones).refusal, c.refusal) << c.columns.tone;
    }
}

TEST(ChannelCsvSquelch, WritesTheFirstModeThatGivesTheCellsBack) {
    struct Case {
        ToneCells cells;  // decode, encode
        CsvSquelch columns;
    };
    // A column the chosen mode does not need still gets a filler: 88.5, 023, N or Tone->Tone.
    // Equal CTCSS tones give TSQL, and equal DCS codes give DTCS even when their polarities
    // differ, since DtcsPolarity has a letter for each direction. The remaining pairs with a tone
    // to decode or a DCS code need Cross: D754I with 100.0 puts 100.0 in rToneFreq, 754 in
    // RxDtcsCode and R in the second polarity letter.
    const std::vector<Case> cases = {
        {{"", ""}, {"", "88.5", "88.5", "023", "NN", "023", "Tone->Tone"}},
        {{"OFF", "OFF"}, {"", "88.5", "88.5", "023", "NN", "023", "Tone->Tone"}},
        {{"", "100.0"}, {"Tone", "100.0", "88.5", "023", "NN", "023", "Tone->Tone"}},
        {{"123.0", "123.0"}, {"TSQL", "88.5", "123.0", "023", "NN", "023", "Tone->Tone"}},
        {{"D047I", "D047N"}, {"DTCS", "88.5", "88.5", "047", "NR", "023", "Tone->Tone"}},
        {{"D047N", "D047I"}, {"DTCS", "88.5", "88.5", "047", "RN", "023", "Tone->Tone"}},
        {{"123.0", "100.0"}, {"Cross", "100.0", "123.0", "023", "NN", "023", "Tone->Tone"}},
        {{"D754I", "100.0"}, {"Cross", "100.0", "88.5", "023", "NR", "754", "Tone->DTCS"}},
        {{"123.0", "D047I"}, {"Cross", "88.5", "123.0", "047", "RN", "023", "DTCS->Tone"}},
        {{"123.0", "OFF"}, {"Cross", "88.5", "123.0", "023", "NN", "023", "->Tone"}},
        {{"D754I", ""}, {"Cross", "88.5", "88.5", "023", "NR", "754", "->DTCS"}},
        {{"", "D047I"}, {"Cross", "88.5", "88.5", "047", "RN", "023", "DTCS->"}},
        {{"D754N", "D047I"}, {"Cross", "88.5", "88.5", "047", "RN", "754", "DTCS->DTCS"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteSquelch(c.cells), c.columns) << c.cells.decode << " / " << c.cells.encode;
    }
}

// Every pair of entries of the tone list comes back from its columns.
TEST(ChannelCsvSquelch, EveryPairOfTonesSurvivesWritingAndReading) {
    const ToneNameTable tones;
    // The number of pairs is the square of the list's size. The ASSERT macros end the test at the
    // first pair that fails instead of reporting every later one as well.
    for (int encode = 0; encode < tones.size(); ++encode) {
        for (int decode = 0; decode < tones.size(); ++decode) {
            const ToneCells cells{tones[decode], tones[encode]};
            const SquelchReading reading = ReadSquelch(WriteSquelch(cells), tones);
            ASSERT_EQ(reading.refusal, "");
            ASSERT_EQ(reading.cells, cells);
        }
    }
}

}  // namespace
