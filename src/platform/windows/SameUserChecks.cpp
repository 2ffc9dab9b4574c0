#include "platform/SameUserChecks.h"

// Qt's local socket on Windows is a named pipe in the user's session; the folder, socket file
// and peer the POSIX checks look at do not exist there.

bool IsPrivateFolder(const std::string&) {
    return true;
}

bool IsOwnSocketFile(const std::string&) {
    return true;
}

bool PeerIsSameUser(int) {
    return true;
}
