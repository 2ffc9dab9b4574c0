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

constexpr std::string_view kForeignLink =
    "a symbolic link of another user in a shared folder (sticky and writable by all); it is not "
    "followed";

// The kernel's rule for links in a folder such as /tmp: in a sticky folder that everyone may write,
// a link is followed only when it belongs to the user or to the folder's owner, since anyone else
// could have planted it to redirect the write. Resolving links by hand bypasses the kernel's own
// check, so it is made here.
bool MayFollowLink(const std::string& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (stat(DirectoryOf(link).c_str(), &folder) != 0) {
        return true;  // the write itself then fails with the folder's reason
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == geteuid() || linkInfo.st_uid == folder.st_uid;
}

// The file a chain of symbolic links ends at; a dangling link gives the path it names, so a save
// through it creates that file. Fails when the chain is too long or passes a link that may not be
// followed.
Status ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return {};
        }
        if (!MayFollowLink(target, info)) {
            return Failure{std::string(kForeignLink)};
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) {
            return Reason(errno);
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    return Reason(ELOOP);
}

// For a folder that takes no new file: overwrite the existing file's bytes, then cut it to size.
// The whole size is reserved first, so a full disk refuses before the old bytes are touched.
Status WriteInPlace(const std::string& target, std::string_view bytes, std::optional<mode_t> mode) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Reason(errno);
    }
    // The mode first: bytes that it is to protect are not written under a wider one.
    if (mode && fchmod(fd, *mode) != 0) {
        const int error = errno;
        close(fd);
        return Reason(error);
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
    if (links == LinkHandling::FollowLink) {
        if (Status resolved = ResolveLinks(path, target.path); !resolved) {
            return Failure{resolved.error()};
        }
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

Status WriteFileAtomically(const std::string& path, std::string_view bytes, LinkHandling links,
                           std::optional<mode_t> mode) {
    const Result<WriteTarget> found = FindWriteTarget(path, links);
    if (!found) {
        return Failure{found.error()};
    }
    const WriteTarget& target = found.value();
    const mode_t newMode = mode                   ? *mode
                           : target.IsPlainFile() ? target.info.st_mode & 07777
                                                  : 0666 & ~CurrentUmask();

    std::string temporary = target.path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        return InPlaceMayFollow(error, target) ? WriteInPlace(target.path, bytes, mode)
                                               : Reason(error);
    }

    if (fchmod(fd, newMode) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) {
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

std::optional<mode_t> FilePermissions(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return info.st_mode & 0777;
}
