/*
 * Checks the commands that move, insert, delete, clear, fill and sort whole channel rows. A
 * command works on the decoded cells and the memory image through one ChannelRows object, and
 * returns either a snapshot for undoing it or a refusal text. The tests prepare a fixture whose
 * rows can be told apart, run a command, compare cells and bytes with an untouched fixture, and
 * often restore the snapshot to see that the old state returns. A refused command has to leave
 * everything as it was.
 */
#include "image/RowCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/ToneNameTable.h"

namespace {

// A row that shows `texts`.
Channel Row(const ChannelRowTexts& texts) {
    return Channel{}.WithCellTexts(texts);
}

// `row` with cell `column` showing `text`.
void Show(Channel& row, ChannelColumn column, const std::string& text) {
    ChannelRowTexts texts = row.Texts();
    texts[column] = text;
    row = row.WithCellTexts(texts);
}

// A table whose rows 0 to 9 differ in every cell and in the bytes the table does not show, so
// that each row can be recognised wherever it ends up.
struct Fixture {
    MemoryImage image = MemoryImage::NewImage();
    std::vector<Channel> cells;

    // The count limits how many rows the table shows; the image keeps its full size. A 160-row
    // fixture therefore still has records past the end of the table.
    explicit Fixture(int count = 200) {
        const char* names[] = {"PR", "A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "I9"};
        for (int r = 0; r < 10; ++r) {
            const std::string mhz = std::to_string(140 + r) + ".00000";
            EncodeChannelRow(
                image, r, ChannelRowTexts{{mhz, mhz, "67.0", "D023N", "Low", "UnLock", names[r]}});
            std::uint8_t& flags = image.Record(r)[RecordField::Flags];
            // Runs after the encode, whose power and lock bits (0x38) are kept. The other bits
            // mark the row: row 2 gets 0x80 | 2 = 0x82 and row 3 gets 0x40 | 3 = 0x43. The modulo
            // keeps the number within bits 0 to 2, clear of the lock bit.
            flags = static_cast<std::uint8_t>((flags & 0x38) | (r % 2 ? 0x40 : 0x80) | r % 8);
            image.Record(r)[13] = static_cast<std::uint8_t>(0x10 + r);
            image.Record(r)[15] = static_cast<std::uint8_t>(0xA0 + r);
        }
        cells = DecodeChannels(image, count);
    }
    // The result works on this fixture's own cells and image, which is how a test sees a command's
    // effect in the fixture. The fixture has to outlive it.
    ChannelRows Rows() { return ChannelRows(cells, image); }
};

// Row r of the result holds what row order[r] of the fixture held, cells and bytes; the rows
// past the list are as they were.
void ExpectOrder(const Fixture& result, const std::vector<int>& order) {
    // A fresh fixture of the same size serves as the reference, so this suits fixtures that were
    // not changed before the command ran.
    const Fixture original(static_cast<int>(result.cells.size()));
    for (std::size_t r = 0; r < result.cells.size(); ++r) {
        const int from = r < order.size() ? order[r] : static_cast<int>(r);
        EXPECT_EQ(result.cells[r], original.cells[static_cast<std::size_t>(from)]) << "row " << r;
        // The cells do not contain the marker bits and bytes, so a move that carried just the
        // shown fields would pass the check above and fail here.
        EXPECT_EQ(ChannelRowBytes::Read(result.image, static_cast<int>(r)),
                  ChannelRowBytes::Read(original.image, from))
            << "row " << r;
    }
}

void ExpectAll0xFF(const ChannelRowBytes& bytes) {
    for (const std::uint8_t b : bytes.record) {
        EXPECT_EQ(b, 0xFF);
    }
    for (const std::uint8_t b : bytes.nameSlot) {
        EXPECT_EQ(b, 0xFF);
    }
}

// Restoring `before` gives back the fixture's cells and every byte of its image.
void ExpectUndoRestores(Fixture& done, const Result<ChannelRowsSnapshot>& result) {
    // Restoring writes to the fixture, so this has to come after the checks of the command's own
    // effect. It expects a successful result and a fixture unchanged before the command.
    ChannelRows rows = done.Rows();
    result.value().Restore(rows);
    const Fixture original(static_cast<int>(done.cells.size()));
    EXPECT_EQ(done.cells, original.cells);
    EXPECT_EQ(done.image, original.image);
}

TEST(RowCommands, MovesCarryCellsNameSlotsAndHiddenBytes) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        Result<ChannelRowsSnapshot> (*run)(ChannelRows&);
        std::vector<int> order;
        RowBlock changed;
    };
    const Case cases[] = {
        {"rows 2-3 to 5",
         [](ChannelRows& r) {
             // A block is a first row and a count, and the target is where its first row ends up:
             // rows 2 and 3 land on 5 and 6, and rows 4 to 6 close the gap. Rows 2 to 6 are
             // changed, hence {2, 5}.
             return MoveRows(r, {2, 2}, 5);
         },
         {0, 1, 4, 5, 6, 2, 3, 7},
         {2, 5}},
        {"row 5 to 1",
         [](ChannelRows& r) {
             return MoveRows(r, {5, 1}, 1);
         },
         {0, 5, 1, 2, 3, 4, 6},
         {1, 5}},
        {"rows 3-4 up",
         [](ChannelRows& r) {
             // Moving up by one amounts to row 2 going below the block, so the changed block
             // begins one row before the moved rows.
             return MoveRowsUp(r, {3, 2});
         },
         {0, 1, 3, 4, 2, 5},
         {2, 3}},
        {"Pr down",
         [](ChannelRows& r) {
             return MoveRowsDown(r, {0, 1});
         },
         {1, 0, 2},
         {0, 2}},
        {"rows 8-9 to 198",
         [](ChannelRows& r) {
             return MoveRows(r, {8, 2}, 198);
         },
         [] {
             std::vector<int> order;
             for (int r = 0; r < 200; ++r) {
                 // Rows 8 to 197 take what stood two rows lower, and the last two take the moved
                 // pair: 198 - 190 = 8 and 199 - 190 = 9.
                 order.push_back(r < 8 ? r : r < 198 ? r + 2 : r - 190);
             }
             return order;
         }(),
         {8, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own fixture, so one command's effect cannot leak into the
        // next.
        Fixture f;
        ChannelRows rows = f.Rows();
        const Result<ChannelRowsSnapshot> result = c.run(rows);
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.value().Block(), c.changed);
        ExpectOrder(f, c.order);
        ExpectUndoRestores(f, result);
    }
}

TEST(RowCommands, InsertLeavesAnEmptyRowOf0xFFAndShiftsTheRest) {
    Fixture f;
    ChannelRows rows = f.Rows();
    const Result<ChannelRowsSnapshot> result = InsertEmptyRow(rows, 3);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(f.cells[3], Channel{});
    ExpectAll0xFF(ChannelRowBytes::Read(f.image, 3));
    // Entry 3 is a placeholder, since the new row comes from no old one. The rows after it hold
    // what was one row above.
    std::vector<int> order = {0, 1, 2, 3};
    for (int r = 4; r < 200; ++r) {
        order.push_back(r - 1);
    }
    // The inserted row is overwritten with the original row 3 so that ExpectOrder can check the
    // whole table. This is done on a copy because the undo check still needs the real result.
    Fixture compare = f;
    ChannelRowBytes::Read(Fixture().image, 3).WriteTo(compare.image, 3);
    compare.cells[3] = Fixture().cells[3];
    ExpectOrder(compare, order);
    ExpectUndoRestores(f, result);
}

TEST(RowCommands, DeleteMovesRowsUpAndLeaves0xFFRowsAtTheEnd) {
    Fixture f(160);
    ChannelRows rows = f.Rows();
    const Result<ChannelRowsSnapshot> result = DeleteRows(rows, RowBlock::FromTo(2, 3));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().Block(), RowBlock::FromTo(2, 159));
    const Fixture original(160);
    // Stops at row 7, which receives row 9, the last of the rows that carry their own marks.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(f.cells[r], original.cells[r < 2 ? r : r + 2]) << r;
        EXPECT_EQ(ChannelRowBytes::Read(f.image, r),
                  ChannelRowBytes::Read(original.image, r < 2 ? r : r + 2));
    }
    for (const int r : {158, 159}) {
        EXPECT_EQ(f.cells[r], Channel{});
        ExpectAll0xFF(ChannelRowBytes::Read(f.image, r));
    }
    // A 160-row table leaves the records it does not show alone.
    EXPECT_EQ(ChannelRowBytes::Read(f.image, 160), ChannelRowBytes::Read(original.image, 160));
    ExpectUndoRestores(f, result);
}

TEST(RowCommands, ClearEmptiesTheCellsAndKeepsTheBytesForTheCommit) {
    Fixture f;
    ChannelRows rows = f.Rows();
    // Rows can be listed in any order and with gaps. The snapshot covers the whole span from 2 to
    // 4, including row 3, which the command leaves alone.
    const Result<ChannelRowsSnapshot> result = ClearRows(rows, {4, 2});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().Block(), RowBlock::FromTo(2, 4));
    EXPECT_EQ(f.cells[2], Channel{});
    EXPECT_EQ(f.cells[3], Fixture().cells[3]);
    EXPECT_EQ(f.cells[4], Channel{});
    // Clearing empties the cells and leaves the image alone; the bytes follow when the rows are
    // committed.
    EXPECT_EQ(f.image, Fixture().image);
    ExpectUndoRestores(f, result);

    ASSERT_TRUE(ClearRows(rows, {2}).ok());
    // The cleared row differs from its bytes and gets written, while its neighbour row 3 has to
    // keep its bytes, markers included.
    rows.CommitChangedRows();
    // Bytes 0-11 unset, bits 3-5 of byte 12 cleared, the other bits and bytes 13-15 kept.
    const std::array<std::uint8_t, 16> record = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x12, 0xFF, 0xA2};
    EXPECT_EQ(ChannelRowBytes::Read(f.image, 2).record, record);
    EXPECT_EQ(ChannelRowBytes::Read(f.image, 3), ChannelRowBytes::Read(Fixture().image, 3));
}

TEST(RowCommands, ClearCellFollowsTheClearingRulesOfAnErasedCell) {
    const ToneNameTable tones;
    struct Case {
        ChannelRowTexts before;
        ChannelColumn column;
        ChannelRowTexts after;
    };
    const ChannelRowTexts full = {
        {"145.50000", "146.00000", "67.0", "D023N", "Low", "UnLock", "N"}};
    // Clearing a frequency also clears the tone of its side, and when no frequency is left the
    // power and lock go too. A tone cleared beside a frequency becomes "OFF", but on a row without
    // a frequency it becomes empty.
    const Case cases[] = {
        {full, ColumnRx, {{"", "146.00000", "", "D023N", "Low", "UnLock", "N"}}},
        {full, ColumnTx, {{"145.50000", "", "67.0", "", "Low", "UnLock", "N"}}},
        {{{"145.50000", "", "67.0", "", "High", "Lock", "N"}},
         ColumnRx,
         {{"", "", "", "", "", "", "N"}}},
        {full,
         ColumnDecodeTone,
         {{"145.50000", "146.00000", "OFF", "D023N", "Low", "UnLock", "N"}}},
        {{{"", "", "67.0", "", "", "", ""}}, ColumnDecodeTone, {}},
        {full, ColumnPower, {{"145.50000", "146.00000", "67.0", "D023N", "", "UnLock", "N"}}},
        {full, ColumnName, {{"145.50000", "146.00000", "67.0", "D023N", "Low", "UnLock", ""}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The row is set in the cells alone, so cells and image differ from the start. The undo is
        // compared with a copy taken after this change, not with a new fixture.
        f.cells[7] = Row(c.before);
        const Fixture before = f;
        ChannelRows rows = f.Rows();
        const Result<ChannelRowsSnapshot> result = ClearCell(rows, 7, c.column, tones);
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(f.cells[7].Texts(), c.after) << kChannelHeaderTexts[c.column];
        EXPECT_EQ(f.image, before.image);
        result.value().Restore(rows);
        EXPECT_EQ(f.cells, before.cells);
    }
}

TEST(RowCommands, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        int count;
        void (*prepare)(Fixture&);
        Result<ChannelRowsSnapshot> (*run)(ChannelRows&);
        const char* refusal;
    };
    // Cases that need no preparation still have to supply a function, as the loop calls it without
    // a check.
    const auto none = [](Fixture&) {};
    const Case cases[] = {
        {200, none,
         [](ChannelRows& r) {
             return MoveRowsUp(r, {0, 3});
         },
         "Rows Pr to 2 cannot move up: row Pr is the first row."},
        {160, none,
         [](ChannelRows& r) {
             return MoveRowsDown(r, {159, 1});
         },
         "Row 159 cannot move down: row 159 is the last row."},
        {200, none,
         [](ChannelRows& r) {
             // Four rows from 197 would need rows 197 to 200, and the last one is 199.
             return MoveRows(r, {5, 4}, 197);
         },
         "Rows 5 to 8 cannot move to row 197: they would run past the last row, 199."},
        {160, none,
         [](ChannelRows& r) {
             return MoveRows(r, {1, 1}, 160);
         },
         "Row 160 is not a row of this table (Pr, 1 to 159)."},
        {160, none,
         [](ChannelRows& r) {
             // Eleven rows from 150 end at 160, one past the end, so the whole command is refused
             // instead of being cut short.
             return DeleteRows(r, {150, 11});
         },
         "Row 160 is not a row of this table (Pr, 1 to 159)."},
        {200, [](Fixture& f) { Show(f.cells[199], ColumnTx, "145.00000"); },
         [](ChannelRows& r) { return InsertEmptyRow(r, 1); },
         "No row can be inserted: the last row, 199, holds a frequency or a name that would fall "
         "off the end. Delete or clear that row first."},
        {160, [](Fixture& f) { Show(f.cells[159], ColumnName, "X"); },
         [](ChannelRows& r) { return InsertEmptyRow(r, 159); },
         "No row can be inserted: the last row, 159, holds a frequency or a name that would fall "
         "off the end. Delete or clear that row first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        Fixture f(c.count);
        c.prepare(f);
        // Taken after the preparation, so the prepared row belongs to the state that a refusal has
        // to preserve.
        const Fixture before = f;
        ChannelRows rows = f.Rows();
        const Result<ChannelRowsSnapshot> result = c.run(rows);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.refusal);
        EXPECT_EQ(f.cells, before.cells);
        EXPECT_EQ(f.image, before.image);
    }
}

TEST(RowCommands, InsertTakesALastRowWithNeitherFrequencyNorName) {
    Fixture f;
    // A lock state alone does not protect the last row: only a frequency or a name blocks the
    // insert, so this one is allowed to drop off.
    Show(f.cells[199], ColumnLock, "Lock");
    ChannelRows rows = f.Rows();
    EXPECT_TRUE(InsertEmptyRow(rows, 199).ok());
    EXPECT_EQ(f.cells[199], Channel{});
}

TEST(RowCommands, FillSetsRowsWithAFrequencyOnly) {
    const ToneNameTable tones;
    Fixture f;
    // This row has a name but no frequency, so the fill has to pass over it without failing as a
    // whole.
    f.cells[2] = Row({{"", "", "", "", "", "", "ONLY"}});
    ChannelRows rows = f.Rows();
    ASSERT_TRUE(FillColumn(rows, {1, 2, 3}, ColumnEncodeTone, "d754i", tones).ok());
    EXPECT_EQ(f.cells[1].CellText(ColumnEncodeTone), "D754I");
    EXPECT_EQ(f.cells[2].CellText(ColumnEncodeTone), "");
    EXPECT_EQ(f.cells[3].CellText(ColumnEncodeTone), "D754I");
    EXPECT_EQ(f.cells[4].CellText(ColumnEncodeTone), "D023N");

    struct Refusal {
        ChannelColumn column;
        const char* value;
        const char* refusal;
    };
    // An empty power or lock gets its own message, since there is nothing to fill with. "TOOLONG"
    // has seven characters: the limit here is six, although a name slot holds eight. The receive
    // column is refused even with a valid frequency.
    const Refusal refusals[] = {
        {ColumnPower, "high", "\"high\" is not a power (High, Middle, Low or empty)."},
        {ColumnPower, "", "Choose a power to fill: High, Middle or Low."},
        {ColumnLock, "", "Choose a lock state to fill: Lock or UnLock."},
        {ColumnName, "TOOLONG", "\"TOOLONG\" is longer than 6 characters."},
        {ColumnRx, "145.00000", "Only a tone, the power, the lock or the name can be filled."},
    };
    for (const Refusal& r : refusals) {
        const Fixture before = f;
        const Result<ChannelRowsSnapshot> result =
            FillColumn(rows, {1, 3}, r.column, r.value, tones);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), r.refusal);
        EXPECT_EQ(f.cells, before.cells);
    }
}

TEST(RowCommands, ACommandThatChangesNothingLeavesNoSnapshot) {
    Fixture f;
    ChannelRows rows = f.Rows();
    // The block is already at its target. The command succeeds with an empty snapshot, which tells
    // a caller there is nothing to undo.
    const Result<ChannelRowsSnapshot> same = MoveRows(rows, {3, 2}, 3);
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same.value().empty());
    const Result<ChannelRowsSnapshot> emptyRows = ClearRows(rows, {50, 60});
    ASSERT_TRUE(emptyRows.ok());
    EXPECT_TRUE(emptyRows.value().empty());
}

// Rows for the sort rules: equal keys, empty keys, rows without a frequency, a name alone.
struct SortFixture {
    MemoryImage image = MemoryImage::NewImage();
    std::vector<Channel> cells;

    SortFixture() {
        const std::vector<ChannelRowTexts> rows = {
            {{"440.00000", "440.00000", "", "", "High", "Lock", "PR"}},
            {{"446.00625", "446.00625", "", "", "High", "Lock", "B"}},
            {{"", "", "", "", "", "", "A"}},
            {{"145.50000", "", "", "", "High", "Lock", "_X"}},
            {{"", "430.00000", "", "", "High", "Lock", "9"}},
            {{"145.50000", "145.60000", "", "", "High", "Lock", "-"}},
            {{"99.00000", "99.00000", "", "", "High", "Lock", "AB"}},
            {{"146.52000", "146.52000", "", "", "High", "Lock", "A"}},
            {{"", "", "", "", "", "", ""}},
            {{"145.50000", "145.00000", "", "", "High", "Lock", ""}},
        };
        for (int r = 0; r < 200; ++r) {
            if (r < static_cast<int>(rows.size())) {
                EncodeChannelRow(image, r, rows[static_cast<std::size_t>(r)]);
            }
            // Byte 14 is not shown in the table, so it tags each row with its first position. Rows
            // with equal cells, such as the empty ones, can then be told apart after the sort.
            image.Record(r)[14] = static_cast<std::uint8_t>(r);
        }
        cells = DecodeChannels(image, 200);
    }
};

TEST(RowCommands, SortFollowsTheOrderRulesAndLeavesPrInPlace) {
    struct Case {
        SortKey key;
        RowList rows;
        std::vector<int> order;  // what each of rows 0 to 10 held before
    };
    // Frequencies compare as numbers, so 99 MHz comes before 145.5, and equal keys keep their
    // order (3, 5, 9). Names go by character code: digits, letters, "-", "_". Rows whose key is
    // empty follow, and rows without any frequency come last, even if named. Row 0 stays put
    // although the block includes it. With a partial list the chosen rows trade places among
    // themselves: names B, _X and A in rows 1, 3 and 7 become A, B and _X.
    const Case cases[] = {
        {SortKey::Rx, RowsOf(RowBlock::FromTo(0, 199)), {0, 6, 3, 5, 9, 7, 1, 4, 2, 8, 10}},
        {SortKey::Tx, RowsOf(RowBlock::FromTo(1, 199)), {0, 6, 9, 5, 7, 4, 1, 3, 2, 8, 10}},
        {SortKey::Name, RowsOf(RowBlock::FromTo(0, 199)), {0, 4, 7, 6, 1, 5, 3, 9, 2, 8, 10}},
        {SortKey::Rx, {5, 6, 7}, {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10}},
        {SortKey::Name, {7, 3, 1}, {0, 7, 2, 1, 4, 5, 6, 3, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.order));
        SortFixture f;
        const SortFixture original;
        ChannelRows rows(f.cells, f.image);
        const Result<ChannelRowsSnapshot> result = SortRows(rows, c.rows, c.key);
        ASSERT_TRUE(result.ok()) << result.error();
        for (int r = 0; r < 200; ++r) {
            // The first eleven rows follow the table; the ones after them are empty and have to
            // keep their place, which their tags show.
            const int from = r < 11 ? c.order[static_cast<std::size_t>(r)] : r;
            EXPECT_EQ(f.cells[r], original.cells[from]) << "row " << r;
            EXPECT_EQ(ChannelRowBytes::Read(f.image, r),
                      ChannelRowBytes::Read(original.image, from))
                << "row " << r;
        }
        result.value().Restore(rows);
        EXPECT_EQ(f.image, original.image);
        EXPECT_EQ(f.cells, original.cells);
    }
}

TEST(ChannelRowsSnapshot, RestoresValuesNoTypedTextGives) {
    Fixture f;
    // These values are set directly because typing would refuse them: 140426365 steps of 10 Hz is
    // 1404.26365 MHz and 11055 tenths is 1105.5 Hz. A snapshot that kept texts and parsed them
    // again would lose them.
    f.cells[4].name = ChannelName("ABCDEFGH");
    f.cells[5].rx = Frequency(140426365);
    f.cells[6].decodeTone = Tone::Ctcss(11055);
    const Fixture original = f;
    ChannelRows rows = f.Rows();
    // Here {3, 4} is a block, four rows from row 3, whereas the braces passed to ClearRows list
    // the same rows one by one.
    const ChannelRowsSnapshot snapshot = ChannelRowsSnapshot::Take(rows, {3, 4});
    ASSERT_TRUE(ClearRows(rows, {3, 4, 5, 6}).ok());
    EXPECT_FALSE(snapshot.Matches(rows));
    snapshot.Restore(rows);
    EXPECT_EQ(f.cells, original.cells);
    EXPECT_TRUE(snapshot.Matches(rows));
}

}  // namespace
