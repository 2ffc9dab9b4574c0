#pragma once

#include <string>

#include "image/MemoryImage.h"

// ".m35" document files: the 8192-byte image, nothing else.

struct M35LoadResult {
    MemoryImage image = MemoryImage::NewImage();
    int channelCount = kRecordCount;
    std::string error;  // empty on success; otherwise names the file and the reason
    bool ok() const { return error.empty(); }
};

// A file shorter than the image is refused (a 0-byte file loads as the new image with 200 rows);
// a longer one uses its first 8192 bytes. channelCount = DeriveChannelCount(image, 200).
M35LoadResult LoadM35File(const std::string& path);

// Exactly 8192 bytes, written atomically. Returns an empty string on success, else the error
// naming the file and the reason.
std::string SaveM35File(const std::string& path, const MemoryImage& image);
