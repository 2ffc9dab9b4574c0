#pragma once

#include <sys/types.h>

#include <string>

#include "core/Result.h"

#include "image/MemoryImage.h"

inline constexpr const char* kImageDumpFileName = "1.txt";

// 270 lines, one per 16-byte row from 0x0000 to 0x10DF: "|v" for each byte in decimal, CR LF.
std::string FormatImageDump(const MemoryImage& image);

// The mode for the dump of the document stored at `documentPath`: that file's permission bits, or
// 0600 for a document with no file (unsaved, or gone).
mode_t ImageDumpMode(const std::string& documentPath);

// Replaces the dump file (a link standing there is replaced, not written through), giving it
// `mode`: the dump shows every byte of the document, so it is kept as private as the document.
// Fails with the file's name and the reason; callers do not undo anything then.
Status WriteImageDump(const MemoryImage& image, mode_t mode,
                      const std::string& path = kImageDumpFileName);
