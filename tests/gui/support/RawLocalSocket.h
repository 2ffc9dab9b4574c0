#pragma once

#include <string>

// Plain local (Unix domain) sockets, for the peers a hand-over must cope with: floods, endless
// senders, silent or foreign listeners. Each returns -1 or false on failure; close the descriptors.

int ConnectLocal(const std::string& path);
// Binds and listens on `path` (removed first).
int ListenLocal(const std::string& path);
// The next connection within `timeoutMs`, or -1.
int AcceptWithin(int listener, int timeoutMs);
// Sends all of `bytes`, false when the other end stopped taking them.
bool SendAll(int descriptor, const std::string& bytes);
// What arrives until the other end closes or `timeoutMs` passes without a byte.
std::string ReceiveUntilClosed(int descriptor, int timeoutMs);
