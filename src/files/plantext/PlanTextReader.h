#pragma once

#include <string>
#include <string_view>

#include "core/Result.h"
#include "files/M35File.h"

// Reads a plan text into the image it describes. A text the program wrote gives back the image it
// was written from, byte for byte. A value changed by hand (one whose text differs from what the
// finished image shows) is checked: a cell as `apply` checks it, its row by the table's row rules,
// model, band and options only as entries of their lists; a run of other_bytes that sets a byte of
// a changed value is refused, except that a changed value owning some bits of a byte (power, lock,
// the options kept in bits) takes those bits and the run keeps the others. Unknown keys, keys
// given twice, rows past the model's last, addresses outside the image, texts over the bounds of
// CheckPlanTextBounds and anything TOML refuses fail with one line: "NAME:LINE:COLUMN: KEY:
// reason" (the earliest problem in the text), input quoted as QuoteForMessage does.
Result<M35Contents> ParsePlanText(std::string_view text, const std::string& fileName);
