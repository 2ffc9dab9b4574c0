#include "files/M35File.h"

#include <algorithm>
#include <string_view>

#include "core/WholeFile.h"
#include "files/AtomicFile.h"

Result<M35Contents> LoadM35File(const std::string& path) {
    const Result<std::string> bytes = ReadWholeFile(path, kImageSize);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    const std::size_t filled = bytes.value().size();
    M35Contents contents;
    // An empty file keeps the new image and its 200 rows.
    if (filled == 0) {
        return contents;
    }
    if (filled < kImageSize) {
        return Failure{path + ": the file holds " + std::to_string(filled) +
                       (filled == 1 ? " byte" : " bytes") + "; a document file holds " +
                       std::to_string(kImageSize)};
    }
    std::copy(bytes.value().begin(), bytes.value().end(), contents.image.data());
    contents.channelCount = DeriveChannelCount(contents.image, kRecordCount);
    return contents;
}

Status SaveM35File(const std::string& path, const MemoryImage& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const Status saved = WriteFileAtomically(path, bytes, LinkHandling::FollowLink);
    if (!saved) {
        return Failure{path + ": " + saved.error()};
    }
    return {};
}
