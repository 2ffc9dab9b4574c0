#pragma once

#include <string_view>
#include <vector>

// The lines of a text, each without its "\n" or "\r\n"; a text ending in a line end has no empty
// line after it.
std::vector<std::string_view> SplitLines(std::string_view text);

// The fields of one line of tab-separated text (a line without a tab is one field).
std::vector<std::string_view> SplitAtTabs(std::string_view line);

// The text without the blanks before and after it.
std::string_view TrimBlanks(std::string_view text);
