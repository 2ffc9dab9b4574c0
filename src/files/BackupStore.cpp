/*
 * Keeps a folder of image backups whose names carry all that is known of them: time, direction and
 * number. Store creates the folder, writes the image under the first free name and then thins out
 * the old files. The thinning relies on List, which parses the file names, passes over foreign
 * ones and sorts the rest newest first. No index is kept, so the folder's content is read afresh
 * each time.
 */
#include "files/BackupStore.h"

#include <algorithm>
#include <charconv>

#include "platform/BackupFiles.h"
#include "platform/Environment.h"

namespace {

constexpr std::string_view kExtension = ".m35";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
// Names further ahead of the clock than this were given by a clock that was wrong once; taken at
// their word they would outrank, and so outlive, every backup stored since.
constexpr std::time_t kAheadOfClock = 24 * 60 * 60;

const char* DirectionWord(BackupDirection direction) {
    return direction == BackupDirection::Read ? "read" : "written";
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool BackupName::IsNewerThan(const BackupName& other) const {
    if (stamp != other.stamp) {
        return stamp > other.stamp;  // fixed-width digits: text order is time order
    }
    if (number != other.number) {
        return number > other.number;
    }
    // Reached when a read and a written backup share stamp and number; the name settles it, so the
    // order does not depend on how the folder was listed.
    return fileName > other.fileName;
}

std::optional<BackupName> ParseBackupName(std::string_view fileName) {
    BackupName name;
    name.fileName = fileName;
    // This length also makes the fixed positions below valid: stamp[8] exists, and the extension
    // can be cut from what follows the stamp.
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
        // For a rest of "-read-12" the word is gone by now and "-12" remains: a dash, then digits
        // only, read as 12.
        if (rest[0] != '-' || !IsDigits(rest.substr(1))) {
            return std::nullopt;
        }
        const auto [end, error] =
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), name.number);
        // Digits too large for the number fail here, as do 0 and 1: Store gives the first file no
        // number, so numbered names start at 2.
        if (error != std::errc() || name.number < 2) {
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::string BackupStore::DefaultFolder() {
    // A variable set to empty text counts as not set.
    if (std::string folder = EnvironmentVariable("RK350_BACKUP_DIR"); !folder.empty()) {
        return folder;
    }
    return SystemBackupFolder();
}

Result<std::string> BackupStore::Store(const MemoryImage& image, BackupDirection direction,
                                       std::time_t when) const {
    if (Status created = CreateBackupFolder(folder_); !created) {
        return Failure{created.error()};
    }
    const std::string base = LocalTimeStamp(when) + "-" + DirectionWord(direction);
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    std::string name;
    Result<std::string> stored = StoreWithoutReplacing(folder_, bytes, [&](unsigned long number) {
        // The name outlives the call on purpose: after a success it holds the last one asked for,
        // which RemoveBeyondKept spares as the file just stored.
        name = base + (number == 1 ? "" : "-" + std::to_string(number)) + std::string(kExtension);
        return name;
    });
    if (stored) {
        RemoveBeyondKept(name, when);
    }
    return stored;
}

std::vector<BackupName> BackupStore::List(std::time_t now) const {
    std::vector<BackupName> names;
    for (const std::string& fileName : FileNamesIn(folder_)) {
        if (std::optional<BackupName> name = ParseBackupName(fileName)) {
            names.push_back(std::move(*name));
        }
    }
    // Made in the same fixed-width form as the stamps, so the limit can be compared with them as
    // text.
    const std::string ahead = LocalTimeStamp(now + kAheadOfClock);
    std::sort(names.begin(), names.end(), [&](const BackupName& a, const BackupName& b) {
        const bool aAhead = a.stamp > ahead;
        const bool bAhead = b.stamp > ahead;
        // When just one of the two is ahead of the limit, the other sorts first; otherwise both
        // are in the same group and the newer one leads.
        return aAhead != bAhead ? bAhead : a.IsNewerThan(b);
    });
    return names;
}

void BackupStore::RemoveBeyondKept(const std::string& stored, std::time_t now) const {
    std::vector<BackupName> names = List(now);
    // The new backup leaves the list before counting, so it survives even when its time sorts it
    // last.
    std::erase_if(names, [&](const BackupName& name) { return name.fileName == stored; });
    // The new file takes one of the 200 places, so removal starts at index 199: with 200 others,
    // one goes. Names far ahead of the clock sort last and so go first.
    for (std::size_t i = kKept - 1; i < names.size(); ++i) {
        // Another process storing at the same time may have removed it already.
        RemoveFileIn(folder_, names[i].fileName);
    }
}
