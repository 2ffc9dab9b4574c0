#include "platform/AtomicFile.h"

#include <windows.h>

#include <random>

#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

namespace {

Failure Reason(DWORD error) {
    return Failure{SystemErrorText(error)};
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return L".";
    }
    return path.substr(0, slash + 1);
}

// The file a link (symbolic link or junction) at `path` ends at; `path` itself where it is no
// link or does not exist yet.
std::wstring ResolveLinks(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    wchar_t target[MAX_PATH * 4];
    const DWORD length =
        GetFinalPathNameByHandleW(file, target, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(target, length) : path;
}

// Wine's ReplaceFileW refuses a name relative to the current folder ("Directory name invalid");
// a full path serves everywhere.
std::wstring FullPath(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return path;
    }
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) {
        return path;
    }
    full.resize(written);
    return full;
}

struct WriteTarget {
    std::wstring path;
    bool exists = false;
};

// Fails where nothing may be written: a folder, or a device or pipe.
Result<WriteTarget> FindWriteTarget(const std::string& path, LinkHandling links) {
    WriteTarget target;
    target.path = FullPath(WideFromUtf8(path));
    if (links == LinkHandling::FollowLink) {
        target.path = ResolveLinks(target.path);
    }
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    target.exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (target.exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Failure{"Is a directory"};
    }
    if (target.exists) {
        const HANDLE file = CreateFileW(target.path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const DWORD type = GetFileType(file);
            CloseHandle(file);
            if (type != FILE_TYPE_DISK) {
                return Failure{"not a regular file"};
            }
        }
    }
    return target;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == FALSE) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A new file beside `target` that nobody else has, or INVALID_HANDLE_VALUE with the error set.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temporary) {
    static thread_local std::mt19937 random{std::random_device{}()};
    for (int tries = 0; tries < 100; ++tries) {
        temporary = target + L"." + std::to_wstring(random() % 1000000u) + L".tmp";
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// For a folder that takes no new file: the existing file's bytes are overwritten, then it is cut
// to size, after the whole size is reserved, so a full disk refuses before the old bytes are
// touched.
Status WriteInPlace(const std::wstring& target, std::string_view bytes) {
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Reason(GetLastError());
    }
    FILE_ALLOCATION_INFO reserve{};
    reserve.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes.size());
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(bytes.size());
    if ((!bytes.empty() &&
         SetFileInformationByHandle(file, FileAllocationInfo, &reserve, sizeof reserve) == FALSE) ||
        !WriteAll(file, bytes) || SetFilePointerEx(file, size, nullptr, FILE_BEGIN) == FALSE ||
        SetEndOfFile(file) == FALSE || FlushFileBuffers(file) == FALSE) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return Reason(error);
    }
    CloseHandle(file);
    return {};
}

bool InPlaceMayFollow(DWORD error, const WriteTarget& target) {
    if (error != ERROR_ACCESS_DENIED || !target.exists) {
        return false;
    }
    const HANDLE file = CreateFileW(target.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace

Status CheckFileWritable(const std::string& path, LinkHandling links) {
    const Result<WriteTarget> found = FindWriteTarget(path, links);
    if (!found) {
        return Failure{found.error()};
    }
    const WriteTarget& target = found.value();
    const DWORD folder = GetFileAttributesW(FolderOf(target.path).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES) {
        return Reason(GetLastError());
    }
    if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Failure{"Not a directory"};
    }
    // Windows decides by the folder's access list: only a try tells, and the file it makes goes
    // away as its handle closes.
    std::wstring probe;
    const HANDLE file = CreateTemporaryBeside(target.path, probe);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        DeleteFileW(probe.c_str());
        return {};
    }
    const DWORD error = GetLastError();
    return InPlaceMayFollow(error, target) ? Status() : Reason(error);
}

// Windows files carry no permission bits: `mode` has nothing to set here.
Status WriteFileAtomically(const std::string& path, std::string_view bytes, LinkHandling links,
                           std::optional<mode_t>) {
    const Result<WriteTarget> found = FindWriteTarget(path, links);
    if (!found) {
        return Failure{found.error()};
    }
    const WriteTarget& target = found.value();
    std::wstring temporary;
    const HANDLE file = CreateTemporaryBeside(target.path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return InPlaceMayFollow(error, target) ? WriteInPlace(target.path, bytes) : Reason(error);
    }
    if (!WriteAll(file, bytes) || FlushFileBuffers(file) == FALSE) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        DeleteFileW(temporary.c_str());
        return Reason(error);
    }
    CloseHandle(file);
    // An existing file keeps its attributes and access list, as ReplaceFileW carries them over;
    // a new one takes the folder's.
    const bool replaced =
        target.exists ? ReplaceFileW(target.path.c_str(), temporary.c_str(), nullptr, 0, nullptr,
                                     nullptr) != FALSE
                      : MoveFileExW(temporary.c_str(), target.path.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!replaced) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return Reason(error);
    }
    return {};
}

std::optional<mode_t> FilePermissions(const std::string&) {
    return std::nullopt;
}
