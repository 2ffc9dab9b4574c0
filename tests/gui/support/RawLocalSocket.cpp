/*
 * Wraps the blocking POSIX calls for stream sockets named by a file path, so a test can play
 * either end of a connection. Waiting is done with poll before accept or recv, which is what gives
 * those two a time limit. Connecting and listening close their own descriptor when a later step
 * fails; a descriptor that is returned belongs to the caller.
 */
#include "RawLocalSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

bool Address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero: with a 108-byte sun_path the longest one
    // accepted has 107 characters.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool ReadableWithin(int descriptor, int timeoutMs) {
    pollfd ready{descriptor, POLLIN, 0};
    // A hang-up or socket error also counts as ready, and the call that follows reports it. A
    // timeout (0) and a failed poll (-1) both give false.
    return poll(&ready, 1, timeoutMs) == 1;
}

}  // namespace

int ConnectLocal(const std::string& path) {
    sockaddr_un address;
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || !Address(path, address) ||
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (descriptor >= 0) {
            close(descriptor);
        }
        return -1;
    }
    return descriptor;
}

int ListenLocal(const std::string& path) {
    sockaddr_un address;
    // bind fails on a path that already exists, even a socket file left by a dead process. A
    // missing file is fine, so the result is ignored.
    unlink(path.c_str());
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || !Address(path, address) ||
        bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(descriptor, 4) != 0) {
        if (descriptor >= 0) {
            close(descriptor);
        }
        return -1;
    }
    return descriptor;
}

int AcceptWithin(int listener, int timeoutMs) {
    return ReadableWithin(listener, timeoutMs) ? accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)
                                               : -1;
}

bool SendAll(int descriptor, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, so the loop continues from `sent`. MSG_NOSIGNAL
        // turns a closed peer into an error return instead of a SIGPIPE that would end the
        // process.
        const ssize_t n = send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReceiveUntilClosed(int descriptor, int timeoutMs) {
    std::string received;
    char chunk[4096];
    // The time limit starts again with each chunk: it bounds the silence between bytes, not the
    // whole reception.
    while (ReadableWithin(descriptor, timeoutMs)) {
        const ssize_t n = recv(descriptor, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        received.append(chunk, static_cast<std::size_t>(n));
    }
    return received;
}
