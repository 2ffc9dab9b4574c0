#pragma once

#include <string>

#include "core/Result.h"
#include "image/MemoryImage.h"
#include "platform/WholeFile.h"

// ".m35" document files: the 8192-byte image, nothing else.

// What a loaded file gives a document.
struct M35Contents {
    MemoryImage image = MemoryImage::NewImage();
    int channelCount = kRecordCount;
};

// A file shorter than the image is refused (a 0-byte file loads as the new image with 200 rows);
// a longer one uses its first 8192 bytes. A pipe or device, where `kinds` takes one, is read
// likewise, but one that gives nothing is refused: that is a command that failed, not a new
// image. channelCount = DeriveChannelCount(image, 200). Fails with the file's name and the reason.
Result<M35Contents> LoadM35File(const std::string& path, FileKinds kinds = FileKinds::StreamsToo);

// Exactly 8192 bytes, written atomically. Fails with the file's name and the reason.
Status SaveM35File(const std::string& path, const MemoryImage& image);
