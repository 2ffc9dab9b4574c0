/*
 * Stores an image through a BackupStore on the default folder and turns a failure into a message,
 * leaving callers no status to check.
 */
#include "cli/CliBackup.h"

#include <cstdio>

void StoreCliBackup(const MemoryImage& image, BackupDirection direction) {
    const Result<std::string> stored =
        BackupStore(BackupStore::DefaultFolder()).Store(image, direction);
    if (!stored) {
        std::fprintf(stderr, "rk350-cli: backup not stored: %s\n", stored.error().c_str());
    }
}
