#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/OptionParser.h"

// Text for a manual page in the man macros. Every function returns whole lines.

// `text` as roff text: backslashes, minus signs and characters beyond ASCII escaped, a line that
// would start with a control character guarded, `quoted` spans set in bold. Line ends stay.
std::string RoffText(std::string_view text);

// `text`, which has no line end, escaped as RoffText does, to stand within a line.
std::string RoffInline(std::string_view text);

// A --help text as paragraphs: lines are filled, a blank line starts a new paragraph, and lines
// that start with a blank, or an "example:" or "examples:" line and those after it, stay as
// they are.
std::string RoffHelp(std::string_view help);

// One tagged paragraph per option: its names and value, then its help.
std::string RoffOptions(std::span<const OptionSpec> options);
