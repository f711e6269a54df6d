#include "files/file_handle.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/root_directory.h"
#include "files/run_time_error.h"

namespace tarnwick {

namespace {

// O_NONBLOCK keeps a FIFO or a device of the name from holding the open, and O_NOCTTY keeps a
// terminal of the name from becoming the program's; neither changes a regular file.
constexpr int kNeverWaiting = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The failures of an open that say the name leads to no regular file this user may open so.
bool CountsAsMissing(int error) {
  switch (error) {
    case ENOENT:  // no such name, or a link that leads nowhere
    case ENOTDIR:
    case ELOOP:  // links that lead round in a circle
    case EISDIR:
    case ENXIO:  // a FIFO, socket or device, which is no file of bytes
    case ENODEV:
    case EACCES:
    case EPERM:
    case EROFS:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FileHandle::Bind(std::string name) {
  if (name != name_) spelt_is_regular_ = false;
  name_ = std::move(name);
}

// The name as spelt first: when it is a regular file it is what FindIgnoringCase would
// choose, found with the open itself.
bool FileHandle::OpenDescriptor(int flags, bool trust_earlier_look) {
  CloseQuietly();
  position_ = 0;
  if (trust_earlier_look && spelt_is_regular_) {
    fd_ = OpenRetrying(name_.c_str(), flags | kNeverWaiting);
    if (fd_ >= 0) return true;
  }
  spelt_is_regular_ = name_.find('/') == std::string::npos && OpenAsFound(name_, flags);
  if (spelt_is_regular_) return true;
  if (OpenAsFound(FindGameFile(name_), flags)) return true;
  const int error = errno;
  if (!CountsAsMissing(error)) Fail(error, "open");
  errno = error;
  return false;
}

bool FileHandle::OpenAsFound(const std::string& path, int flags) {
  const RegularOpen opened = OpenIfRegular(path.c_str(), flags | kNeverWaiting);
  if (opened.fd < 0) {
    errno = opened.error;
    return false;
  }
  fd_ = opened.fd;
  opened_ = opened.status;
  found_name_ = path;
  return true;
}

std::string FileHandle::GameName() const {
  if (!KeptInRoot(name_) || found_name_.find('/') == std::string::npos ||
      name_.find('/') != std::string::npos) {
    return found_name_;
  }
  return found_name_.substr(found_name_.rfind('/') + 1);
}

void FileHandle::RequireOpen(const char* operation) const {
  if (fd_ < 0) Fail(kFileNotOpen, operation);
}

void FileHandle::RequireStillAtName(const char* operation) const {
  RequireOpen(operation);
  struct stat held {};
  if (fstat(fd_, &held) != 0) Fail(errno, operation);
  struct stat named {};
  const char* lost = nullptr;
  if (stat(found_name_.c_str(), &named) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) Fail(errno, operation);
    lost = " (removed or renamed since it was opened)";
  } else if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    lost = " (replaced since it was opened)";
  }
  if (lost != nullptr) throw RunTimeError(ESTALE, std::string(operation) + " " + name_ + lost);
}

void FileHandle::Fail(int number, const char* operation) const {
  Fail(number, operation, position_);
}

void FileHandle::Fail(int number, const char* operation, std::uint32_t position) const {
  std::string message = std::string(operation) + " " + name_ + " byte " + std::to_string(position);
  // A file missing from both places it is looked for in names both.
  const std::string root = RootLookedIn(name_);
  if (number == ENOENT && std::string_view(operation) == "open" && !root.empty()) {
    message += " (in neither the game's directory nor the root directory " + root + ")";
  }
  throw RunTimeError(number, message);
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
