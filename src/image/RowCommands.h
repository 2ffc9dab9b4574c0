#pragma once

#include <string_view>
#include <vector>

#include "image/ChannelRow.h"
#include "image/ChannelRows.h"
#include "image/ChannelSortOrder.h"
#include "image/RowBlock.h"
#include "image/RowCommandResult.h"

class ToneNameTable;

// The table's row commands. Each changes the cells and the image bytes of `rows` together: a row
// that moves takes its cells, its record and its name slot with it. A refusal changes nothing.
// Blocks and lists name rows of the table; one that does not is refused.

// Moves the block so that it starts at row `target`, shifting the rows between by its size.
RowCommandResult MoveRows(ChannelRows& rows, RowBlock block, int target);
// The block one row up or down, swapping with its neighbour; refused at the first or last row.
RowCommandResult MoveRowsUp(ChannelRows& rows, RowBlock block);
RowCommandResult MoveRowsDown(ChannelRows& rows, RowBlock block);

// Moves the rows from `row` on down by one and leaves `row` empty (empty cells, every byte 0xFF).
// Refused when the last row holds a frequency or a name, so nothing falls off the end.
RowCommandResult InsertEmptyRow(ChannelRows& rows, int row);

// Removes the block; the rows below move up and the rows left at the end are empty (empty cells,
// every byte 0xFF).
RowCommandResult DeleteRows(ChannelRows& rows, RowBlock block);

// Empties all seven cells of the listed rows; their bytes stay until the next commit.
RowCommandResult ClearRows(ChannelRows& rows, const RowList& list);

// Sets `column` (a tone, power, lock or name) of the listed rows that have a frequency to
// `value`, checked as a typed-in cell is; a power or lock must be one of its entries.
RowCommandResult FillColumn(ChannelRows& rows, const RowList& list, ChannelColumn column,
                            std::string_view value, const ToneNameTable& tones);

// Sorts the listed rows among the places they hold (SortsBefore, stable), each row taking its
// cells and bytes along. Row "Pr" (row 0) stays where it is.
RowCommandResult SortRows(ChannelRows& rows, const RowList& list, SortKey key);

// Puts `pasted` (checked rows, see ParsePastedRows) into the cells of the rows from `first` on;
// the rows keep their bytes until the next commit.
RowCommandResult PasteRows(ChannelRows& rows, int first,
                           const std::vector<ChannelRowTexts>& pasted);
