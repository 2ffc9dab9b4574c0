#include "platform/WholeFile.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

Result<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    const HANDLE file =
        CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{path + ": " + SystemErrorText(GetLastError())};
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    while (bytes.size() < limit) {
        DWORD got = 0;
        const auto asked = static_cast<DWORD>(std::min(buffer.size(), limit - bytes.size()));
        if (ReadFile(file, buffer.data(), asked, &got, nullptr) == FALSE) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            if (error == ERROR_BROKEN_PIPE) {
                return bytes;  // a pipe's writer has finished
            }
            return Failure{path + ": " + SystemErrorText(error)};
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer.data(), got);
    }
    CloseHandle(file);
    return bytes;
}
