#include "files/report_file.h"

#include <cerrno>
#include <cstddef>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

ReportTextFile::~ReportTextFile() {
  CloseQuietly();
}

void ReportTextFile::Bind(std::string name) {
  name_ = std::move(name);
}

void ReportTextFile::Create() {
  CloseQuietly();
  position_ = 0;
  // An existing file of another spelling is emptied, never joined by a second one.
  const std::string path = FindIgnoringCase(name_);
  fd_ = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail(WriteErrorNumber(errno), "create");
  if (MarkedReadOnly(fd_)) {
    CloseQuietly();
    Fail(EACCES, "create");
  }
  struct stat status {};
  if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(fd_, 0) != 0) {
    const int error = errno;
    CloseQuietly();
    Fail(WriteErrorNumber(error), "create");
  }
}

void ReportTextFile::Write(std::string_view text) {
  WriteBytes(text);
}

void ReportTextFile::WriteNumber(std::int32_t number) {
  WriteBytes(std::to_string(number));
}

void ReportTextFile::EndLine() {
  WriteBytes("\r\n");
}

void ReportTextFile::Close() {
  if (fd_ < 0) Fail(kFileNotOpen, "close");
  const int fd = fd_;
  fd_ = -1;
  // After EINTR the descriptor is already released on Linux; closing again could hit another.
  if (close(fd) != 0 && errno != EINTR) Fail(WriteErrorNumber(errno), "close");
}

void ReportTextFile::WriteBytes(std::string_view bytes) {
  if (fd_ < 0) Fail(kFileNotOpen, "write");
  while (!bytes.empty()) {
    const ssize_t count = WriteRetrying(fd_, bytes.data(), bytes.size());
    if (count < 0) Fail(WriteErrorNumber(errno), "write");
    if (count == 0) Fail(kShortWrite, "write");
    position_ += static_cast<std::uint32_t>(count);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void ReportTextFile::CloseQuietly() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void ReportTextFile::Fail(int number, const char* operation) const {
  throw RunTimeError(number,
                     std::string(operation) + " " + name_ + " byte " + std::to_string(position_));
}

}  // namespace tarnwick
