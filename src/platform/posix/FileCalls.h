#pragma once

#include <sys/types.h>

// The file calls that Linux has and POSIX does not: FileCallsLinux.cpp, else
// FileCallsPortable.cpp.

// Reserves the first `size` bytes of the open file on the disk without changing its size or its
// bytes (Linux: fallocate with FALLOC_FL_KEEP_SIZE; posix_fallocate would fall back to writing
// into the file). 0, or the error: EOPNOTSUPP where the file system or the system cannot.
int ReserveFileSpace(int fd, off_t size);

// The process's umask, read without changing it where the system shows it: setting it, even
// briefly, would affect files that other threads create meanwhile.
mode_t CurrentUmask();

// Gives `from` the name `to` unless that exists: 0, or the error (EEXIST: the name is taken).
int RenameWithoutReplacing(const char* from, const char* to);
