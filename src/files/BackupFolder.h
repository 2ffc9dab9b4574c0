#pragma once

#include <string>

// Whether `path` names a file in the backup folder (BackupStore::DefaultFolder()), also through
// links or another spelling of the folder. Only the backup store writes there: a backup stays as
// it was stored, so opening one gives an untitled copy and no save or export goes into it.
bool IsInBackupFolder(const std::string& path);
// Whether `folder` is the backup folder.
bool IsBackupFolder(const std::string& folder);

// Why a save or an output into the backup folder is refused.
inline constexpr char kBackupsKeptText[] = "Backups are kept as they were: choose another folder.";
