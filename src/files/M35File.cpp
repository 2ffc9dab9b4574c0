/*
 * Loads a document file into an image and saves one back. Loading tells three short cases apart
 * before it copies anything: an empty stream, an empty file and a partial file.
 */
#include "files/M35File.h"

#include <algorithm>
#include <string_view>

#include "core/QuotedText.h"
#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

Result<M35Contents> LoadM35File(const std::string& path, FileKinds kinds) {
    const Result<FileBytes> file = ReadFileBytes(path, kImageSize, kinds);
    if (!file) {
        return Failure{file.error()};
    }
    const std::string& bytes = file.value().bytes;
    const std::size_t filled = bytes.size();
    M35Contents contents;
    // Has to come before the empty-file case, which would otherwise take a silent pipe for a new
    // document.
    if (filled == 0 && !file.value().regular) {
        return Failure{EscapeFileName(path) +
                       ": nothing came from this pipe or device; a document file holds " +
                       std::to_string(kImageSize) + " bytes"};
    }
    // An empty file keeps the new image and its 200 rows.
    if (filled == 0) {
        return contents;
    }
    if (filled < kImageSize) {
        return Failure{EscapeFileName(path) + ": the file holds " + std::to_string(filled) +
                       (filled == 1 ? " byte" : " bytes") + "; a document file holds " +
                       std::to_string(kImageSize)};
    }
    // The copy has no bound of its own; the limit passed to ReadFileBytes must keep it within the
    // image.
    std::copy(bytes.begin(), bytes.end(), contents.image.data());
    // Derived from the loaded bytes, so it must follow the copy.
    contents.channelCount = DeriveChannelCount(contents.image, kRecordCount);
    return contents;
}

Status SaveM35File(const std::string& path, const MemoryImage& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const Status saved = WriteFileAtomically(path, bytes, LinkHandling::FollowLink);
    if (!saved) {
        return Failure{EscapeFileName(path) + ": " + saved.error()};
    }
    return {};
}
