#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "core/Result.h"

// What a read takes besides a regular file.
enum class FileKinds {
    RegularOnly,  // a window: a pipe or device could keep it waiting, or feed it without end
    StreamsToo,   // the command line: a pipe or device too (`apply plan.m35 <(sed ...)`)
};

// The bytes of a file and whether it was a regular file (else a pipe or device).
struct FileBytes {
    std::string bytes;
    bool regular = true;
};

// The bytes of the file at `path` (UTF-8) from its start, at most `limit` of them (the rest is not
// read). The open never waits: a pipe without a writer reads as empty, one with a writer until it
// closes or `limit` bytes came. Fails with "PATH: the system's reason", and with
// "PATH: not a regular file" for anything else where `kinds` takes regular files only.
Result<FileBytes> ReadFileBytes(const std::string& path, std::size_t limit, FileKinds kinds);

// ReadFileBytes' bytes.
Result<std::string> ReadWholeFile(const std::string& path,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                  FileKinds kinds = FileKinds::StreamsToo);
