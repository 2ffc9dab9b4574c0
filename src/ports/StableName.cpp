/*
 * Translates between serial devices and the links that name them, using the file system as it
 * stands at each call. The lookups return an empty string when nothing is found, while
 * IsStableName compares paths only and so also accepts a link that is gone.
 */
#include "ports/StableName.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string StableNameOf(const std::string& device, const std::string& folder) {
    std::error_code error;
    // Both sides are made canonical, so a device given through another link still matches.
    const fs::path target = fs::canonical(device, error);
    if (error) {
        return {};
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (entry.is_symlink(ignored) && fs::canonical(entry.path(), ignored) == target &&
            !ignored) {
            return entry.path().string();
        }
    }
    return {};
}

bool IsStableName(const std::string& name, const std::string& folder) {
    const fs::path path(name);
    // Without has_filename, the folder written with a trailing slash would pass, since its parent
    // path is the folder.
    return path.has_filename() && path.parent_path() == fs::path(folder);
}

std::string DeviceOfStableName(const std::string& stableName) {
    std::error_code error;
    const fs::path target = fs::canonical(stableName, error);
    return error ? std::string() : target.string();
}
