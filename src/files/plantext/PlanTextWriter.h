#pragma once

#include <string>

#include "image/MemoryImage.h"

// The plan text of an image: the first line naming the format, model and band, the options, one
// line per channel row that has a cell, and every byte where the image differs from what those
// values alone give (EncodePlan), so the text gives the same 8192 bytes back. Keys stand in a
// fixed order and every value is a quoted string; LF line ends. The rows are those the image's
// ModelType shows (DeriveChannelCount from 200), as a loaded file shows them.
std::string FormatPlanText(const MemoryImage& image);
