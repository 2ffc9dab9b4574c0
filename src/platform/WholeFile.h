#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "core/Result.h"

// The bytes of the file at `path` (UTF-8) from its start, at most `limit` of them (the rest is not
// read). Fails with "PATH: the system's reason".
Result<std::string> ReadWholeFile(const std::string& path,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max());
