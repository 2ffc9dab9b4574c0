#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/Result.h"

// Writes every byte to `fd`, retrying after interruptions and short writes. False with errno
// set when a write fails.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// The bytes of the file at `path` from its start, at most `limit` of them (the rest is not read).
// Fails with "PATH: the system's reason".
Result<std::string> ReadWholeFile(const std::string& path,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max());
