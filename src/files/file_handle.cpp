#include "files/file_handle.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

void FileHandle::Bind(std::string name) {
  if (name != name_) spelt_is_regular_ = false;
  name_ = std::move(name);
}

bool FileHandle::OpenDescriptor(int flags, mode_t mode) {
  CloseQuietly();
  position_ = 0;
  if (OpenAsSpelt(flags, mode)) return true;
  spelt_is_regular_ = false;
  found_name_ = FindIgnoringCase(name_);
  fd_ = OpenRetrying(found_name_.c_str(), flags | O_CLOEXEC, mode);
  if (fd_ < 0) return false;
  if (fstat(fd_, &opened_) != 0) opened_ = {};
  return true;
}

// The name as the program spells it, when that is a regular file: what FindIgnoringCase would
// choose, found with the open itself. O_NONBLOCK keeps a FIFO of that name from holding the
// open; it changes nothing for a regular file.
bool FileHandle::OpenAsSpelt(int flags, mode_t mode) {
  if (name_.empty() || name_.find('/') != std::string::npos) return false;
  fd_ = OpenRetrying(name_.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd_ < 0) return false;
  const bool reading_alone = (flags & O_ACCMODE) == O_RDONLY;
  if ((reading_alone && spelt_is_regular_) ||
      (fstat(fd_, &opened_) == 0 && S_ISREG(opened_.st_mode))) {
    spelt_is_regular_ = true;
    found_name_ = name_;
    return true;
  }
  CloseQuietly();
  return false;
}

void FileHandle::RequireOpen(const char* operation) const {
  if (fd_ < 0) Fail(kFileNotOpen, operation);
}

void FileHandle::Fail(int number, const char* operation) const {
  Fail(number, operation, position_);
}

void FileHandle::Fail(int number, const char* operation, std::uint32_t position) const {
  throw RunTimeError(number,
                     std::string(operation) + " " + name_ + " byte " + std::to_string(position));
}

void FileHandle::CloseDescriptor() {
  RequireOpen("close");
  const int fd = fd_;
  fd_ = -1;
  // After EINTR the descriptor is already released on Linux; closing again could hit another.
  if (close(fd) != 0 && errno != EINTR) Fail(WriteErrorNumber(errno), "close");
}

void FileHandle::CloseQuietly() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace tarnwick
