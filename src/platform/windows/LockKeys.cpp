#include "platform/LockKeys.h"

#include <windows.h>

bool HasSystemLockKeys() {
    return true;
}

bool ReadSystemLockKeys(LockKeys& keys) {
    // The low bit of a toggle key's state is its light.
    keys.caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    keys.num = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    keys.scroll = (GetKeyState(VK_SCROLL) & 1) != 0;
    return true;
}
