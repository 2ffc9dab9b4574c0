// A user's text reaches a cell of the channel table through setData alone: checked, completed by
// the row rules, and one undo step.
#include <gtest/gtest.h>

#include <QStringList>

#include "document/CLumaretDoc.h"
#include "support/GuiAppTest.h"

namespace {

// What the table shows after "145,5" is entered: the comma counts as a decimal point and the value
// is padded to five decimals.
const QString kF = QStringLiteral("145.50000");

// Gives each test a document of its own, filled from a new image. The fixture opens no window, so
// the tests talk to the table model and the undo stack directly.
class ChannelTableEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(applicationReady);
        document.Image() = MemoryImage::NewImage();
        document.FillGridFromImage(kRecordCount);
    }

    ChannelTable& Table() { return document.Table(); }
    // The column enumerators count from 1, as the grid's columns do, while the model's columns
    // count from 0.
    QModelIndex Cell(int record, ChannelColumn column) { return Table().index(record, column - 1); }
    bool Set(int record, ChannelColumn column, const QString& text, int role = Qt::EditRole) {
        return Table().setData(Cell(record, column), text, role);
    }
    QStringList Row(int record) {
        QStringList cells;
        for (int c = ColumnRx; c <= ColumnName; ++c) {
            cells << Table().data(Cell(record, static_cast<ChannelColumn>(c))).toString();
        }
        return cells;
    }
    // Record `record` showing `cells`, as a fill puts it.
    void Fill(int record, const QStringList& cells) {
        // Stores the row directly instead of through setData, so no row rule runs and no undo step
        // is added. Tests can therefore start from any mix of cells, and an undo count of 0 still
        // holds after a fill.
        ChannelRowTexts texts;
        for (int c = 0; c < 7; ++c) {
            texts.cells[static_cast<std::size_t>(c)] = cells.value(c).toStdString();
        }
        Table().Cells()[static_cast<std::size_t>(record)] = Channel{}.WithCellTexts(texts);
    }

    // Must stay declared before the document: members are constructed in this order, so the
    // application is set up by the time the document is built.
    bool applicationReady = EnsureGuiApplication();
    CLumaretDoc document;
};

TEST_F(ChannelTableEditTest, AFirstFrequencyBringsTheDefaultsAsOneStepThatUndoTakesBack) {
    ASSERT_TRUE(Set(3, ColumnRx, QStringLiteral("145,5")));
    EXPECT_EQ(Row(3), QStringList({kF, kF, "OFF", "OFF", "High", "Lock", ""}));
    ASSERT_EQ(document.UndoStack().count(), 1);
    EXPECT_EQ(document.UndoStack().undoText(), QStringLiteral("Edit Channel 3"));
    EXPECT_TRUE(document.IsModified());

    ASSERT_TRUE(Set(3, ColumnName, QStringLiteral("CALL")));
    EXPECT_EQ(document.UndoStack().count(), 2);
    // The same text again changes nothing and is no step.
    ASSERT_TRUE(Set(3, ColumnName, QStringLiteral("CALL")));
    EXPECT_EQ(document.UndoStack().count(), 2);

    // The first undo takes back the name, the second the frequency together with the five values
    // that came with it.
    document.Undo();
    document.Undo();
    EXPECT_EQ(Row(3), QStringList({"", "", "", "", "", "", ""}));
}

TEST_F(ChannelTableEditTest, ARefusedTextChangesNothingAndSaysWhy) {
    // 145.0025 MHz is 145002.5 kHz, which is 29000.5 steps of 5 kHz and 23200.4 steps of 6.25 kHz,
    // so it fits neither raster. The reasons hold UTF-8 bytes, hence fromUtf8 in the comparisons
    // below.
    const struct {
        ChannelColumn column;
        const char* text;
        const char* reason;
    } cases[] = {
        {ColumnRx, "145.0025",
         "Error data Value\xEF\xBC\x8CPlease input according the step value(6.25K/5k)"},
        {ColumnTx, "99", "Error Data Format\xEF\xBC\x8CPlease input again"},
        {ColumnTx, "abc", "Error Data Format\xEF\xBC\x8CPlease input again"},
        {ColumnName, "ab", "\"ab\" holds 'a'; a name takes 0-9, A-Z, - and _"},
        {ColumnPower, "Max", "\"Max\" is not a power (High, Middle, Low or empty)"},
    };
    // Tone, power and lock differ from the defaults a first frequency brings, so a refused text
    // that still triggered the completion would show in the row.
    Fill(4, {kF, kF, "67.0", "OFF", "Low", "UnLock", "OLD"});
    const QStringList before = Row(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Set(4, c.column, QString::fromUtf8(c.text)));
        // RefusalOf answers for a text without storing it. The row is compared after both calls,
        // so neither may have touched it.
        EXPECT_EQ(Table().RefusalOf(Cell(4, c.column), QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.reason));
        EXPECT_EQ(Row(4), before);
    }
    // 146.52 MHz is 29304 whole steps of 5 kHz and has no refusal. Asking adds no undo step
    // either, as the count below shows.
    EXPECT_EQ(Table().RefusalOf(Cell(4, ColumnRx), QStringLiteral("146.52")), std::nullopt);
    EXPECT_EQ(document.UndoStack().count(), 0);
    EXPECT_FALSE(document.IsModified());
}

// Leaving an editor and Enter commit alike on a row with a frequency; without one, leaving
// empties a power or lock cell and the lock goes with the last frequency, Enter leaves them.
TEST_F(ChannelTableEditTest, LeavingAndEnterDifferOnlyOnARowWithoutAFrequency) {
    // Qt::EditRole stands for leaving the editor, EnteredRole for Enter. Two results are easy to
    // miss: a name typed on a row without a frequency ends up empty, while a name already there
    // survives edits of other cells; and a tone outside the list becomes OFF instead of being
    // refused.
    const struct {
        const char* what;
        QStringList before;
        ChannelColumn column;
        const char* text;
        int role;
        QStringList after;
    } cases[] = {
        {"power left on a row with a frequency",
         {kF, "", "", "", "High", "Lock", ""},
         ColumnPower,
         "Low",
         Qt::EditRole,
         {kF, "", "", "", "Low", "Lock", ""}},
        {"power by Enter on a row with a frequency",
         {kF, "", "", "", "High", "Lock", ""},
         ColumnPower,
         "Low",
         ChannelTable::EnteredRole,
         {kF, "", "", "", "Low", "Lock", ""}},
        {"lock left on a row without a frequency",
         {"", "", "", "", "", "Lock", "AB"},
         ColumnLock,
         "UnLock",
         Qt::EditRole,
         {"", "", "", "", "", "", "AB"}},
        {"lock by Enter on a row without a frequency",
         {"", "", "", "", "", "Lock", "AB"},
         ColumnLock,
         "UnLock",
         ChannelTable::EnteredRole,
         {"", "", "", "", "", "Lock", "AB"}},
        {"the last frequency emptied by leaving",
         {"", kF, "", "OFF", "High", "Lock", "AB"},
         ColumnTx,
         "",
         Qt::EditRole,
         {"", "", "", "", "", "", "AB"}},
        {"the last frequency emptied by Enter",
         {"", kF, "", "OFF", "High", "Lock", "AB"},
         ColumnTx,
         "",
         ChannelTable::EnteredRole,
         {"", "", "", "", "", "Lock", "AB"}},
        {"a name on a row without a frequency",
         {"", "", "", "", "", "", "OLD"},
         ColumnName,
         "NEW",
         ChannelTable::EnteredRole,
         {"", "", "", "", "", "", ""}},
        {"a tone the list does not name",
         {kF, kF, "67.0", "OFF", "High", "Lock", ""},
         ColumnDecodeTone,
         "67.05",
         Qt::EditRole,
         {kF, kF, "OFF", "OFF", "High", "Lock", ""}},
        {"a tone by its value",
         {kF, kF, "OFF", "OFF", "High", "Lock", ""},
         ColumnEncodeTone,
         "d754i",
         ChannelTable::EnteredRole,
         {kF, kF, "OFF", "D754I", "High", "Lock", ""}},
        {"a tone on a row without a frequency",
         {"", "", "", "", "", "", ""},
         ColumnDecodeTone,
         "67.0",
         Qt::EditRole,
         {"", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the whole row, so nothing carries over from the case before.
        Fill(5, c.before);
        // setData reports success even where the row rules drop the text or leave the cell as it
        // was; false is for refused texts.
        EXPECT_TRUE(Set(5, c.column, QString::fromUtf8(c.text), c.role));
        EXPECT_EQ(Row(5), c.after);
    }
}

// A value no typed text gives (a record's odd bytes) stays exactly as it came while other cells
// of its row change, and reaches the bytes unchanged.
TEST_F(ChannelTableEditTest, AnUntouchedOddValueKeepsItsBytesThroughAnEditOfItsRow) {
    MemoryImage& image = document.Image();
    // The lowest digits come first. Read from the last byte back, the nibbles are 14, 0, 4, 2, 6,
    // 3, 6, 5, and 14 counts as a digit: 14 * 100 + 4 = 1404 MHz, then .26365.
    const std::uint8_t rx[] = {0x65, 0x63, 0x42, 0xE0};  // 1404.26365 MHz: a nibble above 9
    std::copy(std::begin(rx), std::end(rx), image.Record(6).begin());
    // The bytes went straight into the image, so the grid has to be filled again to show them.
    document.FillGridFromImage(kRecordCount);
    EXPECT_EQ(Row(6).first(1), QStringList({"1404.26365"}));
    // FrequencyRole gives the value in units of 10 Hz, so 1404.26365 MHz is 140426365. An empty
    // frequency cell and a column that holds no frequency give an invalid variant.
    EXPECT_EQ(Table().data(Cell(6, ColumnRx), ChannelTable::FrequencyRole).toLongLong(), 140426365);
    EXPECT_FALSE(Table().data(Cell(6, ColumnTx), ChannelTable::FrequencyRole).isValid());
    EXPECT_FALSE(Table().data(Cell(6, ColumnName), ChannelTable::FrequencyRole).isValid());

    ASSERT_TRUE(Set(6, ColumnName, QStringLiteral("ODD")));
    ASSERT_TRUE(document.CommitGridToImage(kRecordCount).ok());
    // image refers to the document's own image, so it already shows what the commit wrote. Storing
    // the frequency again from a text check or a rounded value would change these bytes.
    EXPECT_TRUE(std::equal(std::begin(rx), std::end(rx), image.Record(6).begin()));
    EXPECT_EQ(Row(6).first(1), QStringList({"1404.26365"}));
}

}  // namespace
