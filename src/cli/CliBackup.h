#pragma once

#include "files/BackupStore.h"
#include "image/MemoryImage.h"

// Stores `image` in the backup folder. A backup that cannot be stored is said in one line on
// standard error and never fails the command.
void StoreCliBackup(const MemoryImage& image, BackupDirection direction);
