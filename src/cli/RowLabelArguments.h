#pragma once

#include <string>
#include <string_view>

#include "core/Result.h"
#include "image/RowBlock.h"

// Rows named on the command line by their labels as rk350-cli channels prints them ("Pr", "1" ...
// "199", blanks around a label optional), in an image of `rowCount` rows. A failure names
// `option` and the text given and says why, in one line.

// One label: the row it names.
Result<int> ParseRowLabelArgument(std::string_view option, std::string_view text, int rowCount);

// LABEL or FIRST-LAST: the block from FIRST to LAST, both included.
Result<RowBlock> ParseRowRangeArgument(std::string_view option, std::string_view text,
                                       int rowCount);
