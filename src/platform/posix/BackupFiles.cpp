/*
 * Stores backups as files in a folder that only the user can change. CreateBackupFolder makes the
 * path and checks owner and mode; StoreWithoutReplacing then writes the bytes to a temporary file
 * there, syncs it and renames it to the first free name, so a backup shows up under its final name
 * complete or not at all. StoreWithoutReplacing neither creates nor checks the folder, so
 * CreateBackupFolder has to come first. The functions share no state, and failures carry the
 * escaped path with the system's error text.
 */
#include "platform/BackupFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/QuotedText.h"
#include "platform/Environment.h"
#include "platform/posix/FileCalls.h"
#include "platform/posix/WriteAll.h"

namespace {

// The error is a parameter, not read from errno here, so that callers can save it before their
// clean-up calls change it.
std::string Reason(const std::string& what, int error) {
    return EscapeFileName(what) + ": " + std::strerror(error);
}

std::string HomeFolder() {
    std::string home = EnvironmentVariable("HOME");
    if (!home.empty()) {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 for a user without an entry and then leaves `found` null, so both
    // are tested. The entry's strings lie in `buffer`, so the path is copied out before the
    // function returns.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        home = found->pw_dir;
    }
    return home;
}

// A folder only the user can change: owned by the user and writable by neither group nor others.
// Anyone else who may write it can swap the backups in it.
Status CheckPrivateFolder(const std::string& folder) {
    struct stat info {};
    // stat follows symbolic links, so a linked folder is judged by its target.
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
    // Mode 0775 has the group's write bit (020) and is refused, 0755 passes; a sticky 01777 is
    // refused too.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return Failure{EscapeFileName(folder) +
                       ": the folder may be written by its group or others (mode " + mode +
                       "), who could change its backups"};
    }
    return {};
}

}  // namespace

std::string SystemBackupFolder() {
    // The base directory specification takes only an absolute XDG_DATA_HOME.
    const std::string data = EnvironmentVariable("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/') {
        return data + "/rk350/backups";
    }
    return HomeFolder() + "/.local/share/rk350/backups";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// mkdir -p; new folders are the user's own (0700), as personal data folders are. Each folder made
// here, and the last, must be private.
Status CreateBackupFolder(const std::string& folder) {
    // The search starts at 1 to skip a leading slash: "/home/me/b" gives "/home", "/home/me" and,
    // once no slash is left, the whole path. An empty path makes nothing and fails in the last
    // check.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty()) {
            // EEXIST is accepted for anything that has the name; if it is no folder, the next
            // mkdir or the last check fails. Parents that already exist, such as a /home owned by
            // root, are not checked.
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

Result<std::string> StoreWithoutReplacing(
    const std::string& folder, std::string_view bytes,
    const std::function<std::string(unsigned long)>& nameFor) {
    // The temporary file lies in the same folder because a rename cannot cross file systems.
    // mkstemp puts the name it chose into the string, which the later calls use.
    std::string temporary = folder + "/.backup-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return Failure{Reason(folder, errno)};
    }
    // The data reaches the disk before the final name exists, so a crash cannot leave that name on
    // a half-written backup. errno is saved first, as close and unlink may change it.
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Failure{Reason(temporary, error)};
    }
    // close can still report a late write error, so the backup gets its name only after it
    // succeeds.
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Failure{Reason(temporary, error)};
    }
    std::string path;
    // Only a taken name leads to the next number: with 1 and 2 in use, the third round stores the
    // file. nameFor has to offer a different name for each number, or the loop would keep meeting
    // the same one.
    for (unsigned long number = 1;; ++number) {
        path = JoinPath(folder, nameFor(number));
        const int error = RenameWithoutReplacing(temporary.c_str(), path.c_str());
        if (error == 0) {
            break;
        }
        if (error != EEXIST) {
            unlink(temporary.c_str());
            return Failure{Reason(path, error)};
        }
    }
    // The new name is durable once the folder is synced; a folder that cannot be synced keeps
    // the backup all the same.
    if (const int synced = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); synced >= 0) {
        fsync(synced);
        close(synced);
    }
    return path;
}

// Returns the names in the order the system lists them, with "." and ".." and files of any kind. A
// folder that cannot be opened gives an empty list, not an error.
std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        names.emplace_back(entry->d_name);
    }
    closedir(listing);
    return names;
}

// The result of unlink is dropped, so a file that is missing or cannot be removed goes unreported.
void RemoveFileIn(const std::string& folder, const std::string& name) {
    unlink(JoinPath(folder, name).c_str());
}

std::string LocalTimeStamp(std::time_t when) {
    // localtime_r, unlike localtime, need not read the time zone itself. A time of 14:07:09 ends
    // the stamp in "-140709"; the hour repeated when summer time ends can give the same stamp
    // twice.
    tzset();
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}
