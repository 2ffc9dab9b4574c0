#pragma once

#include <string_view>

// Writes every byte to `fd`, retrying after interruptions and short writes. False with errno
// set when a write fails.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);
