#pragma once

#include "image/Channel.h"

enum class SortKey { Rx, Tx, Name };

// The order Sort puts rows in, ascending by `key`: frequencies by value; names in the order of
// the radio's character codes (digits, letters, "-", "_"), a name before the longer ones it
// begins. Rows with a frequency whose key is empty follow the rows that have one, and rows
// without a frequency come last. True when `a` goes before `b`; rows of equal keys give false
// both ways, so a stable sort keeps their order.
bool SortsBefore(const Channel& a, const Channel& b, SortKey key);
