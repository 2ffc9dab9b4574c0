#pragma once

// The lock keys' state as the system tells it, kept apart because the X headers define names
// (KeyPress, Bool, None) that clash with Qt's.
struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Whether the system tells the lock keys' state (an X server, or Windows).
bool HasSystemLockKeys();
// False when there is nothing to ask.
bool ReadSystemLockKeys(LockKeys& keys);
