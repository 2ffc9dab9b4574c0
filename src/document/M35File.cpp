/*
 * Loads and saves a document file as the raw bytes of its image. Loading fills a local image and
 * hands it to the result only once it is complete, so a failed load still carries the new image
 * the result started with.
 */
#include "document/M35File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "document/AtomicFile.h"

M35LoadResult LoadM35File(const std::string& path) {
    M35LoadResult result;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = path + ": " + std::strerror(errno);
        return result;
    }
    MemoryImage image;
    std::size_t filled = 0;
    while (filled < kImageSize) {
        // A read may give fewer bytes than asked for, so the loop goes on from filled until the
        // image is full or the file ends.
        const ssize_t got = read(fd, image.data() + filled, kImageSize - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The error text is taken before close, which may change errno.
            result.error = path + ": " + std::strerror(errno);
            close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    close(fd);

    // An empty file keeps the new image and its 200 rows.
    if (filled == 0) {
        return result;
    }
    if (filled < kImageSize) {
        result.error = path + ": the file holds " + std::to_string(filled) +
                       (filled == 1 ? " byte" : " bytes") + "; a document file holds " +
                       std::to_string(kImageSize);
        return result;
    }
    result.image = image;
    result.channelCount = DeriveChannelCount(image, kRecordCount);
    return result;
}

std::string SaveM35File(const std::string& path, const MemoryImage& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    // An empty reason means success and is returned without the path, since callers test for an
    // empty string.
    const std::string reason = WriteFileAtomically(path, bytes, LinkHandling::FollowLink);
    return reason.empty() ? reason : path + ": " + reason;
}
