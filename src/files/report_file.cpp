#include "files/report_file.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr int kNameAttempts = 100;

// Refused where creating the file anew would have been, and for every user, privileged or
// not, where no one may write it.
bool MayWrite(const std::string& path, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

}  // namespace

void ReportTextFile::Create() {
  CloseQuietly();
  position_ = 0;
  temporary_.clear();
  // The finished file replaces an old one of another spelling, never stands beside it.
  target_ = FindIgnoringCase(name_);
  struct stat old_file {};
  const bool exists = lstat(target_.c_str(), &old_file) == 0;
  const bool regular = exists && S_ISREG(old_file.st_mode);
  if (exists && S_ISDIR(old_file.st_mode)) Fail(EISDIR, "create");
  if (regular && !MayWrite(target_, old_file)) Fail(EACCES, "create");

  const int error = CreateBeside(regular ? old_file.st_mode & 0777 : 0);
  if (error == 0) return;
  // A link is replaced, never written through; where it cannot be replaced it stays.
  if (!regular) Fail(WriteErrorNumber(error), "create");
  CreateInPlace();
}

void ReportTextFile::Write(std::string_view text) {
  WriteBytes(text);
}

void ReportTextFile::Close() {
  RequireOpen("close");
  if (SyncRetrying(fd_) != 0) Fail(WriteErrorNumber(errno), "close");
  CloseDescriptor();
  if (temporary_.empty()) return;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(WriteErrorNumber(errno), "close");
  }
  temporary_.clear();
}

void ReportTextFile::Discard() {
  CloseQuietly();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

// A name of its own in the same directory, so the rename cannot cross devices; created
// exclusively, so no link or other file of that name is ever written through. A mode of 0
// takes the new-file default, otherwise the old file's mode is kept.
int ReportTextFile::CreateBeside(mode_t mode) {
  const std::string stem = target_ + "." + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = stem + std::to_string(attempt) + ".tmp";
    fd_ = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       kNewFileMode);
    if (fd_ < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    temporary_ = name;
    if (mode != 0 && fchmod(fd_, mode) != 0) {
      const int error = errno;
      Discard();
      return error;
    }
    return 0;
  }
  return EEXIST;
}

void ReportTextFile::CreateInPlace() {
  fd_ = OpenRetrying(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) Fail(WriteErrorNumber(errno), "create");
  if (ftruncate(fd_, 0) != 0) {
    const int error = errno;
    CloseQuietly();
    Fail(WriteErrorNumber(error), "create");
  }
}

void ReportTextFile::WriteBytes(std::string_view bytes) {
  RequireOpen("write");
  while (!bytes.empty()) {
    const ssize_t count = WriteRetrying(fd_, bytes.data(), bytes.size());
    if (count < 0) Fail(WriteErrorNumber(errno), "write");
    if (count == 0) Fail(kShortWrite, "write");
    position_ += static_cast<std::uint32_t>(count);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tarnwick
