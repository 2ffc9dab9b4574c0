#include "document/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/WholeFile.h"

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

// The process's umask, read without changing it where the system shows it: setting it, even
// briefly, would affect files that other threads create meanwhile.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// For a folder that takes no new file: overwrite the existing file's bytes, then cut it to size.
Status WriteInPlace(const std::string& target, std::string_view bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Reason(errno);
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

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view bytes, LinkHandling links) {
    std::string target = path;
    if (links == LinkHandling::FollowLink && !ResolveLinks(path, target)) {
        return Reason(errno);
    }

    struct stat existing {};
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return Reason(EISDIR);
    }
    // A device, pipe or socket would be replaced by a plain file (by root even one in /dev).
    const bool replaceable = S_ISREG(existing.st_mode) || S_ISLNK(existing.st_mode);
    if (exists && !replaceable) {
        return Failure{"not a regular file"};
    }
    const mode_t mode =
        exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0666 & ~CurrentUmask();

    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        const bool plainFile = exists && S_ISREG(existing.st_mode);
        if ((error == EACCES || error == EPERM || error == EROFS) && plainFile &&
            access(target.c_str(), W_OK) == 0) {
            return WriteInPlace(target, bytes);
        }
        return Reason(error);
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
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Reason(error);
    }
    // Make the rename itself durable; a folder that cannot be synced does not undo the save.
    const int folder = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}
