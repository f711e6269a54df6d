#include "files/file_handle.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

void FileHandle::Bind(std::string name) {
  name_ = std::move(name);
}

bool FileHandle::OpenDescriptor(int flags, mode_t mode) {
  CloseQuietly();
  position_ = 0;
  found_name_ = FindIgnoringCase(name_);
  fd_ = OpenRetrying(found_name_.c_str(), flags | O_CLOEXEC, mode);
  return fd_ >= 0;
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
