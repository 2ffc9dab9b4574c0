/*
 * Pins down how one channel row changes when a cell is edited or a whole row is supplied. Most
 * tests are tables of cases: a row is built from seven cell texts, one ChannelRowRules function is
 * applied, and the resulting texts or the refusal are compared. The functions differ in
 * strictness. CommitFrequency and ToneValue adjust what they are given, while SetCheckedCell and
 * CompleteGivenRow refuse with a reason.
 */
#include <gtest/gtest.h>

#include "image/ChannelRowRules.h"
#include "image/ToneNameTable.h"

namespace {

// The cells run in the order RX, TX, decode tone, encode tone, power, lock, name. Cells left out
// at the end are empty, so {} is an entirely empty row.
ChannelRowTexts Texts(std::array<std::string, 7> cells) {
    return ChannelRowTexts{cells};
}

// A row that shows `cells`.
Channel Row(std::array<std::string, 7> cells) {
    return Channel{}.WithCellTexts(Texts(cells));
}

// Two different frequencies, so a TX copied from RX can be told from one left unchanged.
const std::string kF = "145.50000";
const std::string kG = "146.52000";

// An empty `text` erases the frequency. `clearLock` is true for an edit ended by leaving the cell
// and false for one ended by Enter.
struct FrequencyCase {
    const char* name;
    Channel before;
    ChannelColumn column;
    std::string text;
    bool clearLock;
    ChannelRowTexts after;
};

// Defaults are filled in only when the row had no frequency, tone or power before; a lock or a
// name does not count, so a lone UnLock becomes Lock. Erasing RX drops the decode tone and erasing
// TX the encode tone. Once neither a frequency nor a tone is left, power is cleared too, and the
// lock only with `clearLock`. With RX erased from a row whose encode tone is OFF, that OFF remains
// and so power and lock stay.
TEST(ChannelRowRulesTest, CommitFrequencyFillsDefaultsAndClearsWhatLosesItsMeaning) {
    const FrequencyCase cases[] = {
        {"RX on an empty row: defaults, TX follows", Row({"", "", "", "", "", "", "AB"}), ColumnRx,
         kF, true, Texts({kF, kF, "OFF", "OFF", "High", "Lock", "AB"})},
        {"TX on an empty row: defaults, RX stays empty", Row({}), ColumnTx, kF, true,
         Texts({"", kF, "OFF", "OFF", "High", "Lock", ""})},
        {"a lock alone does not make a row old", Row({"", "", "", "", "", "UnLock", ""}), ColumnRx,
         kF, false, Texts({kF, kF, "OFF", "OFF", "High", "Lock", ""})},
        {"RX on a row with TX: TX unchanged", Row({"", kG, "", "", "", "", ""}), ColumnRx, kF, true,
         Texts({kF, kG, "", "", "", "", ""})},
        {"RX on a row with a tone: no defaults", Row({"", "", "", "67.0", "", "", ""}), ColumnRx,
         kF, true, Texts({kF, "", "", "67.0", "", "", ""})},
        {"RX on a row with a power: no defaults", Row({"", "", "", "", "Low", "", ""}), ColumnRx,
         kF, true, Texts({kF, "", "", "", "Low", "", ""})},
        {"new RX replaces the old one only", Row({kG, kG, "OFF", "OFF", "Low", "UnLock", "X"}),
         ColumnRx, kF, true, Texts({kF, kG, "OFF", "OFF", "Low", "UnLock", "X"})},
        {"erasing RX of a row with TX drops the decode tone only",
         Row({kF, kG, "67.0", "D023N", "Low", "UnLock", "X"}), ColumnRx, "", true,
         Texts({"", kG, "", "D023N", "Low", "UnLock", "X"})},
        {"erasing TX drops the encode tone", Row({kF, kG, "67.0", "D023N", "Low", "Lock", ""}),
         ColumnTx, "", true, Texts({kF, "", "67.0", "", "Low", "Lock", ""})},
        {"erasing the last frequency by leaving clears power and lock",
         Row({"", kG, "", "OFF", "High", "Lock", "AB"}), ColumnTx, "", true,
         Texts({"", "", "", "", "", "", "AB"})},
        {"erasing the last frequency by Enter keeps the lock",
         Row({"", kG, "", "OFF", "High", "Lock", "AB"}), ColumnTx, "", false,
         Texts({"", "", "", "", "", "Lock", "AB"})},
        {"a tone left behind keeps power and lock", Row({kF, "", "", "OFF", "High", "Lock", ""}),
         ColumnRx, "", true, Texts({"", "", "", "OFF", "High", "Lock", ""})},
    };
    for (const auto& c : cases) {
        Channel row = c.before;
        ChannelRowRules::CommitFrequency(row, c.column, Frequency::FromCellText(c.text),
                                         c.clearLock);
        EXPECT_EQ(row.Texts(), c.after) << c.name;
    }
}

// Runs the edits in sequence on one row, since each step depends on what the last left behind. The
// first commit fills both frequencies and the defaults. Erasing RX takes only the decode tone,
// because TX and the encode OFF are still there; erasing TX then removes both, which also empties
// power and lock.
TEST(ChannelRowRulesTest, ErasingRxThenTxByLeavingEmptiesAllButTheName) {
    Channel row = Row({"", "", "", "", "", "", "NAME"});
    ChannelRowRules::CommitFrequency(row, ColumnRx, Frequency::FromCellText(kF), true);
    ChannelRowRules::CommitFrequency(row, ColumnRx, std::nullopt, true);
    EXPECT_EQ(row.Texts(), Texts({"", kF, "", "OFF", "High", "Lock", "NAME"}));
    ChannelRowRules::CommitFrequency(row, ColumnTx, std::nullopt, true);
    EXPECT_EQ(row.Texts(), Texts({"", "", "", "", "", "", "NAME"}));
}

// Letter case is ignored and numbers are matched by value, so "d023n" gives D023N, and "67" and
// "100.00" give 67.0 and 100.0. Anything else becomes OFF, including an empty text, a leading
// space and a value between two tones such as 100.05. Either frequency alone is enough for a row
// to take a tone.
TEST(ChannelRowRulesTest, ToneValueStoresTheListsSpellingOrOff) {
    const ToneNameTable tones;
    const Channel withRx = Row({kF, "", "", "", "", "", ""});
    const Channel withTx = Row({"", kF, "", "", "", "", ""});
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {"d023n", "D023N"}, {"D754I", "D754I"}, {"off", "OFF"},   {"67.0", "67.0"},
        {"254.1", "254.1"}, {"xyz", "OFF"},     {"67", "67.0"},   {"100.00", "100.0"},
        {"100.05", "OFF"},  {"D023", "OFF"},    {" 67.0", "OFF"}, {"", "OFF"},
        {"d246n", "D246N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelRowRules::ToneValue(withRx, c.typed, tones).Text(), c.stored) << c.typed;
        EXPECT_EQ(ChannelRowRules::ToneValue(withTx, c.typed, tones).Text(), c.stored) << c.typed;
    }
    // Without RX and TX the result is empty, not OFF, even for a listed tone and a row that has
    // power and lock.
    EXPECT_EQ(
        ChannelRowRules::ToneValue(Row({"", "", "", "", "High", "Lock", "AB"}), "D023N", tones)
            .Text(),
        "");
}

// Unlike ToneValue, an unlisted tone is refused rather than turned into OFF, and an empty one
// stays empty. Tones ignore letter case, but power and lock must match exactly: "HIGH" and
// "Unlock" are refused. A frequency may use a comma and must fit a step: 146.521 MHz is a multiple
// of neither 5 kHz nor 6.25 kHz, whereas 146.52 is 29304 steps of 5 kHz.
TEST(ChannelRowRulesTest, SetCheckedCellStoresTheVocabularysValueOrSaysWhy) {
    const ToneNameTable tones;
    const struct {
        ChannelColumn column;
        std::string text;
        std::string stored;  // empty with a reason: refused
        std::string reason;
    } cases[] = {
        {ColumnRx, "146.52", "146.52000", ""},
        {ColumnRx, "146,52", "146.52000", ""},
        {ColumnTx, "", "", ""},
        {ColumnRx, "146.521", "",
         "Error data Value\xEF\xBC\x8CPlease input according the step value(6.25K/5k)"},
        {ColumnDecodeTone, "d023n", "D023N", ""},
        {ColumnEncodeTone, "off", "OFF", ""},
        {ColumnEncodeTone, "", "", ""},
        {ColumnDecodeTone, "67", "67.0", ""},
        {ColumnEncodeTone, "100.00", "100.0", ""},
        {ColumnDecodeTone, "67.05", "",
         "\"67.05\" is not a tone of the list (e.g. OFF, 67.0, D023N)"},
        {ColumnPower, "Middle", "Middle", ""},
        {ColumnPower, "", "", ""},
        {ColumnPower, "HIGH", "", "\"HIGH\" is not a power (High, Middle, Low or empty)"},
        {ColumnLock, "UnLock", "UnLock", ""},
        {ColumnLock, "Unlock", "", "\"Unlock\" is not a lock state (Lock, UnLock or empty)"},
        {ColumnName, "AZ09-_", "AZ09-_", ""},
        {ColumnName, "ABCDEFG", "", "\"ABCDEFG\" is longer than 6 characters"},
        {ColumnName, "Ab", "", "\"Ab\" holds 'b'; a name takes 0-9, A-Z, - and _"},
    };
    // No cell is empty here, so a cleared cell or an unwanted change to a neighbour can be seen.
    const Channel before = Row({kG, kG, "OFF", "OFF", "Low", "Lock", "OLD"});
    for (const auto& c : cases) {
        Channel row = before;
        const Status checked = ChannelRowRules::SetCheckedCell(row, c.column, c.text, tones);
        // An empty `reason` marks a case that must be accepted, which keeps storing an empty text
        // apart from a refusal.
        if (c.reason.empty()) {
            ASSERT_TRUE(checked.ok()) << c.text << ": " << checked.error();
            EXPECT_EQ(row.CellText(c.column), c.stored) << c.text;
        } else {
            ASSERT_FALSE(checked.ok()) << c.text;
            EXPECT_EQ(checked.error(), c.reason) << c.text;
            // A refused text must leave the whole row as it was, not just the edited cell.
            EXPECT_EQ(row, before) << c.text;
        }
    }
}

// A row with a frequency gets only its empty power and lock filled, with High and Lock; unlike in
// CommitFrequency, TX does not follow RX and the tones stay empty. A row without a frequency may
// hold nothing but a name. When several cells offend, the leftmost is reported: the encode tone
// case also has a power, and the power case also has a lock.
TEST(ChannelRowRulesTest, CompleteGivenRowRefusesWhatARowWithoutFrequencyCannotShow) {
    const std::string noFrequency = "a row without an RX or TX frequency takes no ";
    const std::string orEmpty = "; give it a frequency or leave the cell empty";
    const struct {
        const char* name;
        Channel given;
        ChannelRowTexts completed;  // when taken
        ChannelColumn refused;      // ColumnLabel when taken
        std::string reason;
    } cases[] = {
        {"a name alone", Row({"", "", "", "", "", "", "AB"}), Texts({"", "", "", "", "", "", "AB"}),
         ColumnLabel, ""},
        {"RX alone", Row({kF, "", "", "", "", "", ""}), Texts({kF, "", "", "", "High", "Lock", ""}),
         ColumnLabel, ""},
        {"TX alone", Row({"", kG, "", "", "", "", "X"}),
         Texts({"", kG, "", "", "High", "Lock", "X"}), ColumnLabel, ""},
        {"given cells kept", Row({kF, kG, "67.0", "D023N", "Low", "UnLock", ""}),
         Texts({kF, kG, "67.0", "D023N", "Low", "UnLock", ""}), ColumnLabel, ""},
        {"decode tone",
         Row({"", "", "67.0", "", "", "", ""}),
         {},
         ColumnDecodeTone,
         noFrequency + "tone" + orEmpty},
        {"encode tone",
         Row({"", "", "", "OFF", "High", "", ""}),
         {},
         ColumnEncodeTone,
         noFrequency + "tone" + orEmpty},
        {"power",
         Row({"", "", "", "", "High", "Lock", ""}),
         {},
         ColumnPower,
         noFrequency + "power" + orEmpty},
        {"lock",
         Row({"", "", "", "", "", "UnLock", "AB"}),
         {},
         ColumnLock,
         noFrequency + "lock state" + orEmpty},
    };
    for (const auto& c : cases) {
        Channel row = c.given;
        // The row is completed in place, so each case works on a copy. The return value is empty
        // when the row is accepted.
        const auto refusal = ChannelRowRules::CompleteGivenRow(row);
        // ColumnLabel can stand for "not refused" because no case expects a refusal of that
        // column.
        if (c.refused == ColumnLabel) {
            EXPECT_FALSE(refusal) << c.name;
            EXPECT_EQ(row.Texts(), c.completed) << c.name;
        } else {
            // An assertion that stops the test is needed here, because the next lines read through
            // `refusal`.
            ASSERT_TRUE(refusal) << c.name;
            EXPECT_EQ(refusal->column, c.refused) << c.name;
            EXPECT_EQ(refusal->reason, c.reason) << c.name;
        }
    }
}

}  // namespace
