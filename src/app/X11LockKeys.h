#pragma once

// The lock keys' indicators of the X server the program runs on, kept apart because the X headers
// define names (KeyPress, Bool, None) that clash with Qt's.
struct X11LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Whether the program runs on an X server at all.
bool HasX11Display();
// False when there is no X server to ask.
bool ReadX11LockKeys(X11LockKeys& keys);
