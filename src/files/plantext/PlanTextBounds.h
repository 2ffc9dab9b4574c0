#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where in a text a problem lies, 1-based.
struct TextPosition {
    int line = 1;
    int column = 1;
};

struct BoundsViolation {
    TextPosition position;
    std::string reason;
};

// Checks, before the text reaches the parser, that it holds no more than kPlanTextMaxBytes and
// nests brackets and braces (outside strings and comments) no deeper than kPlanTextMaxNesting.
// Column counts bytes. The text is read once, left to right, with no recursion.
std::optional<BoundsViolation> CheckPlanTextBounds(std::string_view text);
