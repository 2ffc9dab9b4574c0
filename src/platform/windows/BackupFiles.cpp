#include "platform/BackupFiles.h"

#include <windows.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/Environment.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

namespace {

std::string Reason(const std::string& what, DWORD error) {
    return what + ": " + SystemErrorText(error);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ==
            FALSE) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::string SystemBackupFolder() {
    return EnvironmentVariable("LOCALAPPDATA") + "\\rk350\\backups";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + name;
    }
    return folder + "\\" + name;
}

Status CreateBackupFolder(const std::string& folder) {
    // New folders under the user's own profile take its access list, which is the user's.
    std::error_code error;
    const std::filesystem::path path(WideFromUtf8(folder));
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path)) {
        // The file system library gives Win32 codes on Windows.
        return Failure{error ? Reason(folder, static_cast<DWORD>(error.value()))
                             : folder + ": Not a directory"};
    }
    return {};
}

Result<std::string> StoreWithoutReplacing(
    const std::string& folder, std::string_view bytes,
    const std::function<std::string(unsigned long)>& nameFor) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int tries = 0; tries < 100 && file == INVALID_HANDLE_VALUE; ++tries) {
        temporary = JoinPath(folder, ".backup-" + std::to_string(random() % 1000000u));
        file = CreateFileW(WideFromUtf8(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return Failure{Reason(folder, GetLastError())};
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return Failure{Reason(folder, ERROR_FILE_EXISTS)};
    }
    const std::wstring wideTemporary = WideFromUtf8(temporary);
    if (!WriteAll(file, bytes) || FlushFileBuffers(file) == FALSE) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        DeleteFileW(wideTemporary.c_str());
        return Failure{Reason(temporary, error)};
    }
    CloseHandle(file);
    for (unsigned long number = 1;; ++number) {
        const std::string path = JoinPath(folder, nameFor(number));
        // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
        if (MoveFileExW(wideTemporary.c_str(), WideFromUtf8(path).c_str(),
                        MOVEFILE_WRITE_THROUGH) != FALSE) {
            return path;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            DeleteFileW(wideTemporary.c_str());
            return Failure{Reason(path, error)};
        }
    }
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(WideFromUtf8(JoinPath(folder, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(Utf8FromWide(entry.cFileName));
        }
    } while (FindNextFileW(search, &entry) != FALSE);
    FindClose(search);
    return names;
}

void RemoveFileIn(const std::string& folder, const std::string& name) {
    DeleteFileW(WideFromUtf8(JoinPath(folder, name)).c_str());
}

std::string LocalTimeStamp(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}
