/*
 * Decides whether a path lies in the backup folder by comparing canonical paths, so links and
 * relative spellings resolve to the same folder.
 */
#include "files/BackupFolder.h"

#include <filesystem>
#include <system_error>

#include "files/BackupStore.h"

bool IsBackupFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The weak form also accepts a folder that does not exist yet; an error counts as no match.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) {
        return false;
    }
    const fs::path backups = fs::weakly_canonical(BackupStore::DefaultFolder(), error);
    return !error && canonical == backups;
}

bool IsInBackupFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return !error && IsBackupFolder(absolute.parent_path().string());
}
