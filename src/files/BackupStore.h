#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Result.h"
#include "image/MemoryImage.h"

enum class BackupDirection { Read, Written };

// One backup file, by its name: YYYYMMDD-HHMMSS-read.m35 or -written.m35, with -2, -3 ... before
// ".m35" when the name was taken.
struct BackupName {
    std::string fileName;
    std::string stamp;  // "YYYYMMDD-HHMMSS", local time
    BackupDirection direction = BackupDirection::Read;
    unsigned long number = 1;  // 1 for a name without a number

    // Backups sort by their time, then by their number as a number.
    bool IsNewerThan(const BackupName& other) const;
};

// The name's parts, or nullopt for a file name that is not a backup's.
std::optional<BackupName> ParseBackupName(std::string_view fileName);

// The folder of automatic backups: every successful read and write stores the image read or
// written there, and the newest kKept are kept.
class BackupStore {
public:
    static constexpr std::size_t kKept = 200;

    explicit BackupStore(std::string folder) : folder_(std::move(folder)) {}

    // RK350_BACKUP_DIR when set, else $XDG_DATA_HOME/rk350/backups, else
    // ~/.local/share/rk350/backups; on Windows %LOCALAPPDATA%\rk350\backups.
    static std::string DefaultFolder();

    const std::string& Folder() const { return folder_; }

    // Stores `image` as a new file named after `when` (local time) and `direction`, creating the
    // folder with its parents when missing. The file is written completely under a temporary
    // name and then given its name without ever replacing a file, also when other processes store
    // at the same time; then the oldest beyond kKept are removed, never the one just stored. A
    // folder that another user owns, or that its group or others may write, is refused: its
    // backups could be swapped. Gives the backup's path, or fails naming the folder or file and
    // the reason.
    Result<std::string> Store(const MemoryImage& image, BackupDirection direction,
                              std::time_t when = std::time(nullptr)) const;

    // The backups in the folder, newest first, those lying more than a day ahead of `now` last
    // (in their own order); other files are left out. A missing folder has none.
    std::vector<BackupName> List(std::time_t now = std::time(nullptr)) const;

private:
    void RemoveBeyondKept(const std::string& stored, std::time_t now) const;

    std::string folder_;
};
