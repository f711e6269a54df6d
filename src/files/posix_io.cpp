#include "files/posix_io.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/run_time_error.h"

namespace tarnwick {

int OpenRetrying(const char* path, int flags, mode_t mode) {
  return Retrying([&] { return open(path, flags, mode); });
}

RegularOpen OpenIfRegular(const char* path, int flags, mode_t mode) {
  RegularOpen opened;
  opened.fd = OpenRetrying(path, flags, mode);
  if (opened.fd < 0) {
    opened.error = errno;
    return opened;
  }
  if (fstat(opened.fd, &opened.status) != 0) {
    opened.error = errno;
  } else if (S_ISREG(opened.status.st_mode)) {
    return opened;
  } else {
    opened.other_kind = true;
    opened.error = S_ISDIR(opened.status.st_mode) ? EISDIR : ENXIO;
  }
  close(opened.fd);
  opened.fd = -1;
  return opened;
}

ssize_t WriteRetrying(int fd, const void* bytes, std::size_t count) {
  return Retrying([&] { return write(fd, bytes, count); });
}

int SyncRetrying(int fd) {
#if defined(__APPLE__)
  // There fsync stops at the drive's cache; only F_FULLFSYNC reaches the medium. File systems
  // without it (network shares) refuse it with ENOTSUP, and fsync is the most they offer.
  const int result = Retrying([&] { return fcntl(fd, F_FULLFSYNC); });
  if (result == 0 || errno != ENOTSUP) return result;
  return Retrying([&] { return fsync(fd); });
#else
  return Retrying([&] { return fdatasync(fd); });
#endif
}

int SyncDirectory() {
  const int fd = OpenRetrying(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = Retrying([&] { return fsync(fd); }) == 0 ? 0 : errno;
  close(fd);
  return error;
}

bool MarkedReadOnly(const struct stat& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int WriteErrorNumber(int error) {
  return (error == ENOSPC || error == EDQUOT || error == EFBIG) ? kShortWrite : error;
}

}  // namespace tarnwick
