#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Result.h"

// The system's side of the backup folder.

// Where backups go when RK350_BACKUP_DIR is not set: $XDG_DATA_HOME/rk350/backups, else
// ~/.local/share/rk350/backups; on Windows %LOCALAPPDATA%\rk350\backups.
std::string SystemBackupFolder();

// Creates `folder` with its missing parents, each the user's own; on POSIX systems a folder that
// another user owns, or that its group or others may write, is refused. Fails naming the folder and
// the reason.
Status CreateBackupFolder(const std::string& folder);

// Writes `bytes` completely under a temporary name in `folder`, then gives the file the first of
// nameFor(1), nameFor(2), ... that no file has, never replacing one, also when other processes
// store at the same time. Gives the new file's path, or fails naming it and the reason.
Result<std::string> StoreWithoutReplacing(const std::string& folder, std::string_view bytes,
                                          const std::function<std::string(unsigned long)>& nameFor);

// The names of the files in `folder`; none when it is missing.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Removes the file `name` in `folder`, if it is still there.
void RemoveFileIn(const std::string& folder, const std::string& name);

// "YYYYMMDD-HHMMSS" of `when` in local time.
std::string LocalTimeStamp(std::time_t when);

// The folder's separator in paths this system gives.
std::string JoinPath(const std::string& folder, const std::string& name);
