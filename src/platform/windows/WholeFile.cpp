/*
 * Reads a file into memory through Win32 in pieces of at most 64 KiB, stopping at end of file or
 * at the caller's limit. ReadFileBytes does the work and also records whether the path led to a
 * disk file; ReadWholeFile wraps it and passes on only the bytes or the error.
 */
#include "platform/WholeFile.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/QuotedText.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

Result<FileBytes> ReadFileBytes(const std::string& path, std::size_t limit, FileKinds kinds) {
    const HANDLE file =
        CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{EscapeFileName(path) + ": " + SystemErrorText(GetLastError())};
    }
    FileBytes read;
    read.regular = GetFileType(file) == FILE_TYPE_DISK;
    if (!read.regular && kinds == FileKinds::RegularOnly) {
        CloseHandle(file);
        return Failure{EscapeFileName(path) + ": not a regular file"};
    }
    std::string& bytes = read.bytes;
    std::array<char, 65536> buffer{};
    while (bytes.size() < limit) {
        DWORD got = 0;
        // Never asks beyond the limit: with a limit of 100000 and a full first read, the second
        // asks for 34464 bytes. A longer file comes back cut at the limit, without an error.
        const auto asked = static_cast<DWORD>(std::min(buffer.size(), limit - bytes.size()));
        if (ReadFile(file, buffer.data(), asked, &got, nullptr) == FALSE) {
            // Taken before CloseHandle, which may replace the last error.
            const DWORD error = GetLastError();
            CloseHandle(file);
            if (error == ERROR_BROKEN_PIPE) {
                return read;  // a pipe's writer has finished
            }
            return Failure{EscapeFileName(path) + ": " + SystemErrorText(error)};
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer.data(), got);
    }
    CloseHandle(file);
    return read;
}

Result<std::string> ReadWholeFile(const std::string& path, std::size_t limit, FileKinds kinds) {
    Result<FileBytes> file = ReadFileBytes(path, limit, kinds);
    if (!file) {
        return Failure{file.error()};
    }
    return std::move(file.value().bytes);
}
