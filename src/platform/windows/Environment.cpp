#include "platform/Environment.h"

#include <cstdlib>

#include "platform/windows/WideText.h"

std::string EnvironmentVariable(const char* name) {
    const wchar_t* value = _wgetenv(WideFromUtf8(name).c_str());
    return value != nullptr ? Utf8FromWide(value) : std::string();
}
