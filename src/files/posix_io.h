// The POSIX calls behind the file handles, each retried when a signal interrupts it.
#pragma once

#include <cerrno>
#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace tarnwick {

// Makes the call again for as long as a signal interrupts it (a result below 0 with EINTR).
template <typename Call>
auto Retrying(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// Where a whole file or a long stretch of one is read, it is read in blocks of this size.
inline constexpr std::size_t kReadBlock = 65536;

int OpenRetrying(const char* path, int flags, mode_t mode = 0);

// What an open of a path found there: a regular file, which stays open, or why not.
struct RegularOpen {
  int fd = -1;            // open only for a regular file
  struct stat status {};  // fstat's, once the open succeeded
  // The open and fstat succeeded, and the file is of another kind; status says which.
  bool other_kind = false;
  // Why fd is not open: the error number of the open or fstat, or for a file of another
  // kind EISDIR when it is a directory and ENXIO otherwise.
  int error = 0;
};

// Opens the path with the flags (and the mode, for a file it creates), and keeps it open only
// when it leads to a regular file.
RegularOpen OpenIfRegular(const char* path, int flags, mode_t mode = 0);

ssize_t WriteRetrying(int fd, const void* bytes, std::size_t count);
int SyncRetrying(int fd);
// Flushes the current directory, so that a name made or replaced in it survives a crash;
// 0, or the system's error number.
int SyncDirectory();

// A regular file that no one may write. Privileged users open such a file for writing all
// the same, so the game's read-only mark is checked by hand.
bool MarkedReadOnly(const struct stat& status);

// The run-time error number for a failed write: no room on the device counts as a short write.
int WriteErrorNumber(int error);

}  // namespace tarnwick
