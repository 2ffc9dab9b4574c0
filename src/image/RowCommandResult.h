#pragma once

#include <string>

#include "image/ChannelRowsSnapshot.h"

// What a row command did. Carried out: `before` holds the rows it changed as they were (empty
// when nothing changed), for the caller's undo step. Refused: nothing changed and `refusal` says
// why in one line, to be shown as it is.
struct [[nodiscard]] RowCommandResult {
    std::string refusal;
    ChannelRowsSnapshot before;

    bool ok() const { return refusal.empty(); }
};
