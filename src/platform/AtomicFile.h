#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/Result.h"

// How an existing symbolic link at the target path is treated.
enum class LinkHandling {
    FollowLink,   // write the file the link points to (a document save); as the kernel does, a
                  // link in a sticky folder all may write is followed only when it belongs to the
                  // user or the folder's owner
    ReplaceLink,  // put a plain file where the link stood (the image dump)
};

// Writes `bytes` to `path` through a temporary file beside it that is renamed over the target, so a
// failure never leaves a truncated file where a good one stood. An existing file keeps its
// permissions unless `mode` is given, which the file then gets whether new or not; a device, pipe
// or socket standing there is refused. Where the folder cannot take a
// temporary file but the file itself is writable, the file is written in place, only after its
// whole size is reserved on the disk: a full disk, or a file system that cannot reserve, refuses
// with the file untouched. In place cannot promise what the rename does: a crash or an I/O error
// in the middle of that write can leave the file part old, part new. Fails with the system's
// reason.
Status WriteFileAtomically(const std::string& path, std::string_view bytes,
                           LinkHandling links = LinkHandling::FollowLink,
                           std::optional<mode_t> mode = std::nullopt);

// Checks without writing anything that WriteFileAtomically(path, ..., links) has a place to write:
// the target is no folder, device, pipe or socket, and its folder takes a new file or, where it
// does not, the file itself is writable. Lets a caller refuse before long work (a radio read)
// rather than after it; a full disk still shows only at the write. Fails with the reason the
// write would give.
Status CheckFileWritable(const std::string& path, LinkHandling links = LinkHandling::FollowLink);

// The permission bits of the file at `path`; nothing where it is missing or the system has none
// (Windows).
std::optional<mode_t> FilePermissions(const std::string& path);
