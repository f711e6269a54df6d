// The POSIX calls behind the file handles, each retried when a signal interrupts it.
#pragma once

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace tarnwick {

int OpenRetrying(const char* path, int flags, mode_t mode = 0);
ssize_t WriteRetrying(int fd, const void* bytes, std::size_t count);
int SyncRetrying(int fd);

// A regular file that no one may write. Privileged users open such a file for writing all
// the same, so the game's read-only mark is checked by hand.
bool MarkedReadOnly(const struct stat& status);

// The run-time error number for a failed write: no room on the device counts as a short write.
int WriteErrorNumber(int error);

}  // namespace tarnwick
