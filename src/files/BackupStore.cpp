#include "files/BackupStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/QuotedText.h"
#include "core/WholeFile.h"

namespace {

constexpr std::string_view kExtension = ".m35";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// Names further ahead of the clock than this were given by a clock that was wrong once; taken at
// their word they would outrank, and so outlive, every backup stored since.
constexpr std::time_t kAheadOfClock = 24 * 60 * 60;

std::string Reason(const std::string& what, int error) {
    return EscapeFileName(what) + ": " + std::strerror(error);
}

const char* DirectionWord(BackupDirection direction) {
    return direction == BackupDirection::Read ? "read" : "written";
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        home = found->pw_dir;
    }
    return home;
}

// A folder only the user can change: owned by the user and writable by neither group nor others.
// Anyone else who may write it can swap the backups in it.
Status CheckPrivateFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        return Failure{Reason(folder, errno)};
    }
    if (!S_ISDIR(info.st_mode)) {
        return Failure{Reason(folder, ENOTDIR)};
    }
    if (info.st_uid != geteuid()) {
        return Failure{EscapeFileName(folder) + ": the folder belongs to another user (uid " +
                       std::to_string(info.st_uid) + "), who could change its backups"};
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return Failure{EscapeFileName(folder) +
                       ": the folder may be written by its group or others (mode " + mode +
                       "), who could change its backups"};
    }
    return {};
}

// mkdir -p; new folders are the user's own (0700), as personal data folders are. Each folder made
// here, and the last, must be private.
Status CreateFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty()) {
            if (mkdir(part.c_str(), 0700) == 0) {
                if (Status own = CheckPrivateFolder(part); !own) {
                    return own;
                }
            } else if (errno != EEXIST) {
                return Failure{Reason(part, errno)};
            }
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return CheckPrivateFolder(folder);
}

// Gives the finished temporary file `from` the name `to` unless that exists. False with errno
// set otherwise (EEXIST: the name is taken).
bool NameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return false;
    }
    // A file system without the no-replace rename: a hard link is created exclusively too.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    unlink(from.c_str());
    return true;
}

std::string Stamp(std::time_t when) {
    tzset();
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

bool BackupName::IsNewerThan(const BackupName& other) const {
    if (stamp != other.stamp) {
        return stamp > other.stamp;  // fixed-width digits: text order is time order
    }
    if (number != other.number) {
        return number > other.number;
    }
    return fileName > other.fileName;
}

std::optional<BackupName> ParseBackupName(std::string_view fileName) {
    BackupName name;
    name.fileName = fileName;
    if (fileName.size() < kStampLength + kExtension.size() ||
        fileName.substr(fileName.size() - kExtension.size()) != kExtension) {
        return std::nullopt;
    }
    const std::string_view stamp = fileName.substr(0, kStampLength);
    if (!IsDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !IsDigits(stamp.substr(9))) {
        return std::nullopt;
    }
    name.stamp = stamp;
    std::string_view rest = fileName.substr(kStampLength);
    rest.remove_suffix(kExtension.size());
    for (BackupDirection direction : {BackupDirection::Read, BackupDirection::Written}) {
        const std::string word = std::string("-") + DirectionWord(direction);
        if (rest.substr(0, word.size()) != word) {
            continue;
        }
        rest.remove_prefix(word.size());
        name.direction = direction;
        if (rest.empty()) {
            return name;
        }
        if (rest[0] != '-' || !IsDigits(rest.substr(1))) {
            return std::nullopt;
        }
        const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), name.number);
        if (error != std::errc() || name.number < 2) {
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::string BackupStore::DefaultFolder() {
    if (std::string folder = Environment("RK350_BACKUP_DIR"); !folder.empty()) {
        return folder;
    }
    // The base directory specification takes only an absolute XDG_DATA_HOME.
    const std::string data = Environment("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/') {
        return data + "/rk350/backups";
    }
    return HomeFolder() + "/.local/share/rk350/backups";
}

Result<std::string> BackupStore::Store(const MemoryImage& image, BackupDirection direction,
                                       std::time_t when) const {
    if (Status created = CreateFolders(folder_); !created) {
        return Failure{created.error()};
    }
    std::string temporary = folder_ + "/.backup-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return Failure{Reason(folder_, errno)};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Failure{Reason(temporary, error)};
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Failure{Reason(temporary, error)};
    }

    const std::string base = folder_ + "/" + Stamp(when) + "-" + DirectionWord(direction);
    std::string path;
    for (unsigned long number = 1;; ++number) {
        path = base + (number == 1 ? "" : "-" + std::to_string(number)) + std::string(kExtension);
        if (NameWithoutReplacing(temporary, path)) {
            break;
        }
        if (errno != EEXIST) {
            const int error = errno;
            unlink(temporary.c_str());
            return Failure{Reason(path, error)};
        }
    }
    // The new name is durable once the folder is synced; a folder that cannot be synced keeps
    // the backup all the same.
    if (const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    RemoveBeyondKept(path.substr(folder_.size() + 1), when);
    return path;
}

std::vector<BackupName> BackupStore::List(std::time_t now) const {
    std::vector<BackupName> names;
    DIR* folder = opendir(folder_.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (std::optional<BackupName> name = ParseBackupName(entry->d_name)) {
            names.push_back(std::move(*name));
        }
    }
    closedir(folder);
    const std::string ahead = Stamp(now + kAheadOfClock);
    std::sort(names.begin(), names.end(), [&](const BackupName& a, const BackupName& b) {
        const bool aAhead = a.stamp > ahead;
        const bool bAhead = b.stamp > ahead;
        return aAhead != bAhead ? bAhead : a.IsNewerThan(b);
    });
    return names;
}

void BackupStore::RemoveBeyondKept(const std::string& stored, std::time_t now) const {
    std::vector<BackupName> names = List(now);
    std::erase_if(names, [&](const BackupName& name) { return name.fileName == stored; });
    for (std::size_t i = kKept - 1; i < names.size(); ++i) {
        // Another process storing at the same time may have removed it already.
        unlink((folder_ + "/" + names[i].fileName).c_str());
    }
}
