#pragma once

#include <string>

// Where a command-line transfer shows itself: its lines (status texts, messages, answers) and its
// progress bar. One port's display is the terminal's standard error as it is; several ports
// share a board of one row each.
class CliProgressDisplay {
public:
    virtual ~CliProgressDisplay() = default;

    // A line of its own.
    virtual void Line(const std::string& text) = 0;
    // The bar moved: by a block's pass (`blockPass`; the display may draw it later, at most ten
    // times a second) or set at a transfer's end (drawn at once where a bar is shown).
    virtual void Progress(int position, int lower, int upper, bool blockPass) = 0;
    // The progress dialog closes.
    virtual void Close() = 0;
};
