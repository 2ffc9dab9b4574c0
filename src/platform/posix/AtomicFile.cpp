#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/posix/FileCalls.h"
#include "platform/posix/WriteAll.h"

namespace {

Failure Reason(int error) {
    return Failure{std::strerror(error)};
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at; a dangling link gives the path it names, so a save
// through it creates that file. Returns false with errno set when the chain is too long.
bool ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) {
            return false;
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// For a folder that takes no new file: overwrite the existing file's bytes, then cut it to size.
// The whole size is reserved first, so a full disk refuses before the old bytes are touched.
Status WriteInPlace(const std::string& target, std::string_view bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Reason(errno);
    }
    if (const int error =
            bytes.empty() ? 0 : ReserveFileSpace(fd, static_cast<off_t>(bytes.size()));
        error != 0) {
        close(fd);
        if (error == EOPNOTSUPP) {
            return Failure{
                "the folder takes no new file and the file system cannot reserve the "
                "space to write the file in place (" +
                std::string(std::strerror(error)) + ")"};
        }
        return Reason(error);
    }
    if (!WriteAll(fd, bytes) || ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
        fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return Reason(error);
    }
    if (close(fd) != 0) {
        return Reason(errno);
    }
    return {};
}

// The file a write of `path` replaces, and what stands there now.
struct WriteTarget {
    std::string path;
    bool exists = false;
    struct stat info {};
    bool IsPlainFile() const { return exists && S_ISREG(info.st_mode); }
};

// Fails where nothing may be written: a folder, or a device, pipe or socket (which a plain file
// would replace, by root even one in /dev).
Result<WriteTarget> FindWriteTarget(const std::string& path, LinkHandling links) {
    WriteTarget target;
    target.path = path;
    if (links == LinkHandling::FollowLink && !ResolveLinks(path, target.path)) {
        return Reason(errno);
    }
    target.exists = lstat(target.path.c_str(), &target.info) == 0;
    if (target.exists && S_ISDIR(target.info.st_mode)) {
        return Reason(EISDIR);
    }
    if (target.exists && !S_ISREG(target.info.st_mode) && !S_ISLNK(target.info.st_mode)) {
        return Failure{"not a regular file"};
    }
    return target;
}

// A folder refusal after which the file itself may still be written in place.
bool InPlaceMayFollow(int error, const WriteTarget& target) {
    return (error == EACCES || error == EPERM || error == EROFS) && target.IsPlainFile() &&
           access(target.path.c_str(), W_OK) == 0;
}

}  // namespace

Status CheckFileWritable(const std::string& path, LinkHandling links) {
    const Result<WriteTarget> found = FindWriteTarget(path, links);
    if (!found) {
        return Failure{found.error()};
    }
    const WriteTarget& target = found.value();
    const std::string folder = DirectoryOf(target.path);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        return Reason(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return Reason(ENOTDIR);
    }
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) {
        return {};
    }
    const int error = errno;
    return InPlaceMayFollow(error, target) ? Status() : Reason(error);
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes, LinkHandling links) {
    const Result<WriteTarget> found = FindWriteTarget(path, links);
    if (!found) {
        return Failure{found.error()};
    }
    const WriteTarget& target = found.value();
    const mode_t mode = target.IsPlainFile() ? target.info.st_mode & 07777 : 0666 & ~CurrentUmask();

    std::string temporary = target.path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        return InPlaceMayFollow(error, target) ? WriteInPlace(target.path, bytes) : Reason(error);
    }

    if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Reason(error);
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Reason(error);
    }
    if (rename(temporary.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Reason(error);
    }
    // Make the rename itself durable; a folder that cannot be synced does not undo the save.
    const int folder = open(DirectoryOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}
