#pragma once

#include <string>

// Whether what a local socket hand-over uses belongs to the user running this process alone.
// Each check refuses anything it cannot look at. On Windows a local socket is a named pipe of
// the user's session, which these POSIX checks have no counterpart for: there each one holds.

// `path` itself (not where a link leads) is a folder of this user with mode 0700.
bool IsPrivateFolder(const std::string& path);

// `path` itself is a socket file of this user.
bool IsOwnSocketFile(const std::string& path);

// The process at the other end of the connected local socket `descriptor` runs as this user.
bool PeerIsSameUser(int descriptor);
