/*
 * Checks that a folder, a socket file or the peer of a connected socket belongs to the effective
 * user; a failed system call counts as no.
 */
#include "platform/SameUserChecks.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OwnStatus(const std::string& path, struct stat& status) {
    // lstat judges a symbolic link itself, which is neither folder nor socket, so both callers
    // refuse links.
    return lstat(path.c_str(), &status) == 0 && status.st_uid == geteuid();
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    // The mode must match exactly: 0750 fails, and so does 01700.
    return OwnStatus(path, status) && S_ISDIR(status.st_mode) && (status.st_mode & 07777) == 0700;
}

bool IsOwnSocketFile(const std::string& path) {
    struct stat status {};
    return OwnStatus(path, status) && S_ISSOCK(status.st_mode);
}

bool PeerIsSameUser(int descriptor) {
#ifdef __linux__
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return getpeereid(descriptor, &user, &group) == 0 && user == geteuid();
#endif
}
