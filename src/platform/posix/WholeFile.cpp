/*
 * Reads a file or stream into memory up to a limit, and holds the write loop that backups use too.
 * ReadFileBytes gets its descriptor from OpenForReading, which sorts out the kinds of file, and
 * then reads to the end or the limit; ReadWholeFile passes on just the bytes. Each error path
 * saves errno before it closes the descriptor.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/QuotedText.h"
#include "platform/posix/WriteAll.h"

// write may take fewer bytes than offered: if 4 of 10 go out, the next round starts at the fifth.
// On false, errno still holds the cause, which StoreWithoutReplacing reports, and part of the
// bytes may be written.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

namespace {

Failure Reason(const std::string& path, int error) {
    return Failure{EscapeFileName(path) + ": " + std::strerror(error)};
}

// Opens for reading without waiting for a FIFO's writer (or a device's carrier) and without
// making a terminal the process's own. A stream is then switched back to waiting reads, which a
// pipe without a writer ends at once.
Result<int> OpenForReading(const std::string& path, FileKinds kinds, bool& regular) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Reason(path, errno);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        return Reason(path, error);
    }
    regular = S_ISREG(info.st_mode);
    // A folder passes even for RegularOnly; the first read then fails with EISDIR, which names the
    // cause better.
    if (!regular && !S_ISDIR(info.st_mode)) {
        const int flags = fcntl(fd, F_GETFL);
        if (kinds == FileKinds::RegularOnly) {
            close(fd);
            return Failure{EscapeFileName(path) + ": not a regular file"};
        }
        // Only O_NONBLOCK is cleared. With it left on, a stream with no data yet would fail with
        // EAGAIN instead of waiting.
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int error = errno;
            close(fd);
            return Reason(path, error);
        }
    }
    return fd;
}

}  // namespace

Result<FileBytes> ReadFileBytes(const std::string& path, std::size_t limit, FileKinds kinds) {
    FileBytes file;
    const Result<int> opened = OpenForReading(path, kinds, file.regular);
    if (!opened) {
        return Failure{opened.error()};
    }
    const int fd = opened.value();
    std::array<char, 65536> buffer{};
    // With a limit of 100000, the first read asks for 65536 bytes and, if it gets them, the second
    // for 34464. Reaching the limit is no error, so the result does not tell whether more bytes
    // follow.
    while (file.bytes.size() < limit) {
        const ssize_t got =
            read(fd, buffer.data(), std::min(buffer.size(), limit - file.bytes.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            close(fd);
            return Reason(path, error);
        }
        if (got == 0) {
            break;
        }
        file.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return file;
}

Result<std::string> ReadWholeFile(const std::string& path, std::size_t limit, FileKinds kinds) {
    Result<FileBytes> file = ReadFileBytes(path, limit, kinds);
    if (!file) {
        return Failure{file.error()};
    }
    return std::move(file.value().bytes);
}
