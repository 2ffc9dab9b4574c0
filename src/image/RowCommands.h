#pragma once

#include <string_view>
#include <vector>

#include "core/Result.h"
#include "image/ChannelRow.h"
#include "image/ChannelRows.h"
#include "image/ChannelRowsSnapshot.h"
#include "image/ChannelSortOrder.h"
#include "image/RowBlock.h"

class ToneNameTable;

// The table's row commands. Each changes the cells and the image bytes of `rows` together: a row
// that moves takes its cells, its record and its name slot with it. Each gives back the rows it
// changed as they were (an empty snapshot when nothing changed), for the caller's undo step, or
// fails with one line saying why, and then nothing changed. Blocks and lists name rows of the
// table; one that does not is refused.

// Moves the block so that it starts at row `target`, shifting the rows between by its size.
Result<ChannelRowsSnapshot> MoveRows(ChannelRows& rows, RowBlock block, int target);
// The block one row up or down, swapping with its neighbour; refused at the first or last row.
Result<ChannelRowsSnapshot> MoveRowsUp(ChannelRows& rows, RowBlock block);
Result<ChannelRowsSnapshot> MoveRowsDown(ChannelRows& rows, RowBlock block);

// Moves the rows from `row` on down by one and leaves `row` empty (empty cells, every byte 0xFF).
// Refused when the last row holds a frequency or a name, so nothing falls off the end.
Result<ChannelRowsSnapshot> InsertEmptyRow(ChannelRows& rows, int row);

// Removes the block; the rows below move up and the rows left at the end are empty (empty cells,
// every byte 0xFF).
Result<ChannelRowsSnapshot> DeleteRows(ChannelRows& rows, RowBlock block);

// Empties all seven cells of the listed rows; their bytes stay until the next commit.
Result<ChannelRowsSnapshot> ClearRows(ChannelRows& rows, const RowList& list);

// Empties one cell as erasing it in its editor and leaving the cell would: an RX or TX frequency
// with the clearing rules of ChannelRowRules::CommitFrequency (its tone goes, and power and lock
// once the row has neither frequency nor tone), a tone to "OFF" on a row with a frequency, any
// other cell to empty.
Result<ChannelRowsSnapshot> ClearCell(ChannelRows& rows, int row, ChannelColumn column,
                                      const ToneNameTable& tones);

// Sets `column` (a tone, power, lock or name) of the listed rows that have a frequency to
// `value`, checked as a typed-in cell is; a power or lock must be one of its entries.
Result<ChannelRowsSnapshot> FillColumn(ChannelRows& rows, const RowList& list, ChannelColumn column,
                                       std::string_view value, const ToneNameTable& tones);

// Sorts the listed rows among the places they hold (SortsBefore, stable), each row taking its
// cells and bytes along. Row "Pr" (row 0) stays where it is.
Result<ChannelRowsSnapshot> SortRows(ChannelRows& rows, const RowList& list, SortKey key);

// Puts `pasted` (checked rows, see ParsePastedRows) into the cells of the rows from `first` on;
// the rows keep their bytes until the next commit.
Result<ChannelRowsSnapshot> PasteRows(ChannelRows& rows, int first,
                                      const std::vector<Channel>& pasted);
