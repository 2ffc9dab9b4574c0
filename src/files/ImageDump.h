#pragma once

#include <string>

#include "core/Result.h"

#include "image/MemoryImage.h"

inline constexpr const char* kImageDumpFileName = "1.txt";

// 270 lines, one per 16-byte row from 0x0000 to 0x10DF: "|v" for each byte in decimal, CR LF.
std::string FormatImageDump(const MemoryImage& image);

// Replaces the dump file (a link standing there is replaced, not written through). Fails with the
// file's name and the reason; callers do not undo anything then.
Status WriteImageDump(const MemoryImage& image, const std::string& path = kImageDumpFileName);
