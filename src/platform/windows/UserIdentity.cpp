/*
 * Returns the Windows login name in UTF-8, or "user" when the call fails or yields nothing.
 */
#include "platform/UserIdentity.h"

#include <windows.h>

#include "platform/windows/WideText.h"

std::string CurrentUserTag() {
    wchar_t name[256];
    DWORD length = 256;
    // length counts the terminating null: 4 for "Anna" less the null would lose a letter, so
    // "Anna" reports 5 and keeps 4.
    return GetUserNameW(name, &length) != FALSE && length > 1 ? Utf8FromWide({name, length - 1})
                                                              : std::string("user");
}
