#include "files/report_file.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/game_file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

namespace {

constexpr mode_t kNewFileMode = 0644;
// A clash with a name of twelve random symbols is all but impossible, so a run of them means
// the directory is not what it seems.
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomSymbols = 12;
constexpr std::string_view kSymbols =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static_assert(kSymbols.size() == 64);

// Refused where creating the file anew would have been, and for every user, privileged or
// not, where no one may write it.
bool MayWrite(const std::string& path, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

// The directory itself refuses a new file: the old one may still be written in place.
bool RefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// Part of a name that no one can guess and so plant beforehand; 0, or the system's error
// number.
int RandomPart(std::string& part) {
  std::array<unsigned char, kRandomSymbols> bytes{};
  if (getentropy(bytes.data(), bytes.size()) != 0) return errno;
  part.clear();
  for (const unsigned char byte : bytes) part += kSymbols[byte % kSymbols.size()];
  return 0;
}

// Why a file of another kind than a regular one is refused: the error number and its words.
struct Refusal {
  int number;
  std::string reason;
};

Refusal OtherKind(mode_t mode) {
  if (S_ISDIR(mode)) return {EISDIR, "a directory, not a regular file"};
  if (S_ISLNK(mode)) return {ELOOP, "a symbolic link, not a regular file"};
  const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a file of no known kind";
  return {ENXIO, std::string(kind) + ", not a regular file"};
}

[[noreturn]] void Refuse(const std::string& name, const Refusal& refusal) {
  throw RunTimeError(refusal.number, "create " + name + " (" + refusal.reason + ")");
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
  // Only a regular file is replaced: a link is neither written through nor replaced, and a
  // FIFO or a device keeps its place.
  if (exists && !S_ISREG(old_file.st_mode)) Refuse(name_, OtherKind(old_file.st_mode));
  if (const std::string game_file = GameFileAt(target_, exists ? &old_file : nullptr);
      !game_file.empty()) {
    Refuse(name_, {EACCES, game_file});
  }
  if (exists && !MayWrite(target_, old_file)) Fail(EACCES, "create");

  const int error = CreateBeside(exists ? old_file.st_mode & 0777 : 0);
  if (error == 0) return;
  if (!exists || !RefusesNewFiles(error)) Fail(WriteErrorNumber(error), "create");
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
  // The new name survives a crash only once the directory has reached the device too.
  if (const int error = SyncDirectory(); error != 0) Fail(WriteErrorNumber(error), "close");
}

void ReportTextFile::Discard() {
  CloseQuietly();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

// A name of its own in the same directory, so the rename cannot cross devices; created
// exclusively, so no link or other file of that name is ever written through, and with a
// random part, so no name planted beforehand can keep it from being made. A mode of 0 takes
// the new-file default, otherwise the old file's mode is kept.
int ReportTextFile::CreateBeside(mode_t mode) {
  std::string random;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    if (const int error = RandomPart(random); error != 0) return error;
    const std::string name = target_ + "." + random + ".tmp";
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

// Never waits, and never writes what the name has become since it was looked at, if that is
// no longer a regular file.
void ReportTextFile::CreateInPlace() {
  const RegularOpen opened =
      OpenIfRegular(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened.fd < 0) Fail(WriteErrorNumber(opened.error), "create");
  fd_ = opened.fd;
  if (ftruncate(fd_, 0) == 0) return;
  const int error = errno;
  CloseQuietly();
  Fail(WriteErrorNumber(error), "create");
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

void ReplaceWhole(ReportTextFile& file, const std::string& name, std::string_view text) {
  file.Bind(name);
  file.Create();
  try {
    file.Write(text);
    file.Close();
  } catch (...) {
    file.Discard();
    throw;
  }
}

}  // namespace tarnwick
