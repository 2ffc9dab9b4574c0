/*
 * Carries out the commands that move, insert, delete, clear, fill, sort and paste rows of the
 * channel table. Each one checks its arguments and refuses before anything is changed, then takes
 * a snapshot of the affected rows, changes them and passes the snapshot through Done. The snapshot
 * has to come before the first write, since it is the caller's record of the old state. Moving,
 * inserting, deleting and sorting carry cells and bytes together, while clearing, filling and
 * pasting change the cells alone.
 */
#include "image/RowCommands.h"

#include <algorithm>

#include "image/ChannelRowRules.h"

namespace {

// Row numbers start at 0, which is Pr, so a table of 160 rows ends at row 159.
std::string RowRange(const ChannelRows& rows) {
    return "(Pr, 1 to " + ChannelRowName(rows.Count() - 1) + ")";
}

std::string NotInTable(const ChannelRows& rows, int r) {
    return "Row " + ChannelRowName(r) + " is not a row of this table " + RowRange(rows) + ".";
}

std::string Describe(RowBlock block) {
    if (block.count == 1) {
        return "Row " + ChannelRowName(block.first);
    }
    return "Rows " + ChannelRowName(block.first) + " to " + ChannelRowName(block.last());
}

// Empty when the block is a non-empty run of rows of the table.
std::string CheckBlock(const ChannelRows& rows, RowBlock block) {
    // Comes first because last() of an empty block lies before its first row. For a non-empty
    // block, checking the two ends covers the rows between.
    if (block.empty()) {
        return "No rows are chosen.";
    }
    if (!rows.Contains(block.first)) {
        return NotInTable(rows, block.first);
    }
    if (!rows.Contains(block.last())) {
        return NotInTable(rows, block.last());
    }
    return {};
}

// The list sorted with each row once, or the refusal of a row that is not in the table.
Result<RowList> CheckList(const ChannelRows& rows, RowList list) {
    // std::unique drops only neighbouring duplicates, hence the sort: {5, 2, 5} becomes {2, 5}.
    // Spanning and SortRows also rely on the ascending order.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    for (const int r : list) {
        if (!rows.Contains(r)) {
            return Failure{NotInTable(rows, r)};
        }
    }
    return list;
}

// Expects a sorted list. {2, 5, 9} gives rows 2 to 9, so a snapshot of it also covers the unlisted
// rows between.
RowBlock Spanning(const RowList& list) {
    return list.empty() ? RowBlock{} : RowBlock::FromTo(list.front(), list.back());
}

ChannelTableRow EmptyRow() {
    return {Channel{}, ChannelRowBytes::Empty()};
}

std::vector<ChannelTableRow> TakeRows(const ChannelRows& rows, RowBlock block) {
    std::vector<ChannelTableRow> taken;
    taken.reserve(static_cast<std::size_t>(block.count));
    for (int r = block.first; r <= block.last(); ++r) {
        taken.push_back(rows.Row(r));
    }
    return taken;
}

void PutRows(ChannelRows& rows, int first, const std::vector<ChannelTableRow>& put) {
    for (std::size_t i = 0; i < put.size(); ++i) {
        rows.SetRow(first + static_cast<int>(i), put[i]);
    }
}

Failure Refused(std::string refusal) {
    return Failure{std::move(refusal)};
}

// The result of a command that has changed `rows` within the block of `before`.
Result<ChannelRowsSnapshot> Done(const ChannelRows& rows, ChannelRowsSnapshot before) {
    // A command that left every row as it was returns an empty snapshot, so the caller has nothing
    // to undo.
    if (before.Matches(rows)) {
        return ChannelRowsSnapshot();
    }
    return before;
}

// Changes the cells of each listed row with `change`; the bytes stay.
template <typename Change>
Result<ChannelRowsSnapshot> ChangeCells(ChannelRows& rows, const RowList& list, Change change) {
    const Result<RowList> checked = CheckList(rows, list);
    // The whole list is checked before the first change, so one bad row refuses the command
    // instead of leaving it half done.
    if (!checked) {
        return Failure{checked.error()};
    }
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, Spanning(checked.value()));
    for (const int r : checked.value()) {
        change(rows.At(r));
    }
    return Done(rows, std::move(before));
}

}  // namespace

// `target` is the row where the block's first row ends up, not a gap between rows.
Result<ChannelRowsSnapshot> MoveRows(ChannelRows& rows, RowBlock block, int target) {
    if (std::string refusal = CheckBlock(rows, block); !refusal.empty()) {
        return Refused(std::move(refusal));
    }
    if (!rows.Contains(target)) {
        return Refused(NotInTable(rows, target));
    }
    // In a table of 10 rows, a block of 3 can start no later than row 7; target 8 gives 11 and is
    // refused.
    if (target + block.count > rows.Count()) {
        return Refused(Describe(block) + " cannot move to row " + ChannelRowName(target) + ": " +
                       (block.count == 1 ? "it" : "they") + " would run past the last row, " +
                       ChannelRowName(rows.Count() - 1) + ".");
    }
    // A target equal to block.first takes the downward path, where the changed range is the block
    // itself and the rotation leaves it as it was.
    const bool up = target < block.first;
    const RowBlock changed = up ? RowBlock::FromTo(target, block.last())
                                : RowBlock::FromTo(block.first, target + block.count - 1);
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, changed);
    std::vector<ChannelTableRow> moved = TakeRows(rows, changed);
    // Moving rows 5-6 to 2 rotates 2 3 4 5 6 by three into 5 6 2 3 4. Moving rows 2-3 to 5 rotates
    // the same range by two into 4 5 6 2 3, which puts row 2 at place 5.
    std::rotate(moved.begin(), moved.begin() + (up ? block.first - target : block.count),
                moved.end());
    PutRows(rows, changed.first, moved);
    return Done(rows, std::move(before));
}

Result<ChannelRowsSnapshot> MoveRowsUp(ChannelRows& rows, RowBlock block) {
    // Caught here to give a clearer reason than MoveRows would for target -1. An empty block is
    // passed on, and CheckBlock refuses it.
    if (block.first == 0 && !block.empty()) {
        return Refused(Describe(block) + " cannot move up: row Pr is the first row.");
    }
    return MoveRows(rows, block, block.first - 1);
}

Result<ChannelRowsSnapshot> MoveRowsDown(ChannelRows& rows, RowBlock block) {
    if (block.last() == rows.Count() - 1 && !block.empty()) {
        return Refused(Describe(block) + " cannot move down: row " + ChannelRowName(block.last()) +
                       " is the last row.");
    }
    return MoveRows(rows, block, block.first + 1);
}

Result<ChannelRowsSnapshot> InsertEmptyRow(ChannelRows& rows, int row) {
    if (!rows.Contains(row)) {
        return Refused(NotInTable(rows, row));
    }
    const int last = rows.Count() - 1;
    const Channel& lastRow = rows.At(last);
    // Only a frequency or a name in the last row blocks the insertion; its other contents drop off
    // the end.
    if (lastRow.HasFrequency() || !lastRow.name.IsEmpty()) {
        return Refused("No row can be inserted: the last row, " + ChannelRowName(last) +
                       ", holds a frequency or a name that would fall off the end. Delete or "
                       "clear that row first.");
    }
    const RowBlock changed = RowBlock::FromTo(row, last);
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, changed);
    std::vector<ChannelTableRow> moved = TakeRows(rows, changed);
    // Rotating brings the last row to the front and shifts the others down by one: 7 8 9 becomes 9
    // 7 8, and the front is then overwritten with the empty row.
    std::rotate(moved.begin(), moved.end() - 1, moved.end());
    moved.front() = EmptyRow();
    PutRows(rows, row, moved);
    return Done(rows, std::move(before));
}

Result<ChannelRowsSnapshot> DeleteRows(ChannelRows& rows, RowBlock block) {
    if (std::string refusal = CheckBlock(rows, block); !refusal.empty()) {
        return Refused(std::move(refusal));
    }
    // The range runs to the end of the table because every row below the block moves up.
    const RowBlock changed = RowBlock::FromTo(block.first, rows.Count() - 1);
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, changed);
    std::vector<ChannelTableRow> moved = TakeRows(rows, changed);
    moved.erase(moved.begin(), moved.begin() + block.count);
    // Fills the freed places at the end. Deleting rows 6-7 of 10 leaves old rows 8 and 9 in places
    // 6 and 7, followed by two empty rows.
    moved.resize(static_cast<std::size_t>(changed.count), EmptyRow());
    PutRows(rows, block.first, moved);
    return Done(rows, std::move(before));
}

Result<ChannelRowsSnapshot> ClearRows(ChannelRows& rows, const RowList& list) {
    return ChangeCells(rows, list, [](Channel& row) { row = Channel{}; });
}

Result<ChannelRowsSnapshot> ClearCell(ChannelRows& rows, int row, ChannelColumn column,
                                      const ToneNameTable& tones) {
    // Relies on the columns from ColumnRx to ColumnName being consecutive in the enum.
    if (column < ColumnRx || column > ColumnName) {
        return Refused("Only a cell of RX Freq to Channel Name can be cleared.");
    }
    return ChangeCells(rows, {row}, [&](Channel& channel) {
        switch (column) {
            case ColumnRx:
            case ColumnTx:
                ChannelRowRules::CommitFrequency(channel, column, std::nullopt, true);
                break;
            case ColumnDecodeTone:
                channel.decodeTone = ChannelRowRules::ToneValue(channel, "", tones);
                break;
            case ColumnEncodeTone:
                channel.encodeTone = ChannelRowRules::ToneValue(channel, "", tones);
                break;
            // The range check above leaves the power, the lock and the name for this branch, which
            // copies the cell from a default channel.
            default:
                ChannelRowRules::CopyCell(channel, Channel{}, column);
                break;
        }
    });
}

Result<ChannelRowsSnapshot> FillColumn(ChannelRows& rows, const RowList& list, ChannelColumn column,
                                       std::string_view value, const ToneNameTable& tones) {
    if (column < ColumnDecodeTone || column > ColumnName) {
        return Refused("Only a tone, the power, the lock or the name can be filled.");
    }
    // ParsePower takes an empty text as Power::Empty, the state of a row without frequencies, so
    // it is turned down before the value is checked.
    if (column == ColumnPower && value.empty()) {
        return Refused("Choose a power to fill: High, Middle or Low.");
    }
    if (column == ColumnLock && value.empty()) {
        return Refused("Choose a lock state to fill: Lock or UnLock.");
    }
    // The value is checked once on a scratch channel, so a bad value is refused before any row
    // changes; the accepted cell is then copied to the rows.
    Channel filled;
    if (const Status checked = ChannelRowRules::SetCheckedCell(filled, column, value, tones);
        !checked) {
        return Refused(checked.error() + ".");
    }
    return ChangeCells(rows, list, [&](Channel& channel) {
        // Listed rows without a frequency are skipped silently, so a fill that meets none with one
        // succeeds with an empty snapshot.
        if (channel.HasFrequency()) {
            ChannelRowRules::CopyCell(channel, filled, column);
        }
    });
}

Result<ChannelRowsSnapshot> SortRows(ChannelRows& rows, const RowList& list, SortKey key) {
    Result<RowList> checked = CheckList(rows, list);
    if (!checked) {
        return Failure{checked.error()};
    }
    RowList places = std::move(checked).value();
    // Row 0, Pr, keeps its place even when it is listed.
    places.erase(std::remove(places.begin(), places.end(), 0), places.end());
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, Spanning(places));
    std::vector<ChannelTableRow> sorted;
    sorted.reserve(places.size());
    for (const int r : places) {
        sorted.push_back(rows.Row(r));
    }
    // Stability keeps rows with equal keys in table order, so sorting rows already in order
    // changes nothing.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [key](const ChannelTableRow& a, const ChannelTableRow& b) {
                         return SortsBefore(a.channel, b.channel, key);
                     });
    // The places are ascending, so with places 2, 5 and 9 the first sorted row goes to 2 and the
    // last to 9, while unlisted rows stay put.
    for (std::size_t i = 0; i < places.size(); ++i) {
        rows.SetRow(places[i], sorted[i]);
    }
    return Done(rows, std::move(before));
}

Result<ChannelRowsSnapshot> PasteRows(ChannelRows& rows, int first,
                                      const std::vector<Channel>& pasted) {
    // Pasting nothing counts as success; CheckBlock would refuse the empty block.
    if (pasted.empty()) {
        return ChannelRowsSnapshot();
    }
    const RowBlock block{first, static_cast<int>(pasted.size())};
    // A paste that does not fit is refused whole, not cut short: 3 rows at 158 in a table of 160
    // would end at row 160.
    if (std::string refusal = CheckBlock(rows, block); !refusal.empty()) {
        return Refused(std::move(refusal));
    }
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(rows, block);
    for (int i = 0; i < block.count; ++i) {
        rows.At(first + i) = pasted[static_cast<std::size_t>(i)];
    }
    return Done(rows, std::move(before));
}
