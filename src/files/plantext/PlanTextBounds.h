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

// Whether a text within those bounds holds a comment (outside strings) other than the first line
// the writer puts there: comments a person wrote, which a save of the plan does not keep.
bool PlanTextHoldsComments(std::string_view text);
