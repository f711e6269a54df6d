/*
 * Gives byte-wise reading through a read-ahead buffer, and positioned reads and writes that bypass
 * it. The buffer is valid only for the bytes from buffer_start_ on, so opening, seeking, writing
 * and closing all empty it, and the next ReadByte fetches anew at position_. Failures after
 * opening are thrown through Fail with the byte they concern.
 */
#include "files/byte_file.h"

#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {
namespace {

// Enough for the largest record, so an editor reads a record with one call.
constexpr std::size_t kReadAhead = 512;

}  // namespace

bool ByteFile::Open() {
  buffer_.clear();
  unsynced_writes_ = false;
  if (OpenDescriptor(O_RDWR) && MarkedReadOnly(opened_)) {
    CloseQuietly();
    // Set after the close, which may change errno itself.
    errno = EACCES;
  }
  return IsOpen();
}

bool ByteFile::OpenForReading() {
  buffer_.clear();
  unsynced_writes_ = false;
  return OpenDescriptor(O_RDONLY);
}

void ByteFile::OpenForReadingWithTest() {
  buffer_.clear();
  unsynced_writes_ = false;
  if (!OpenDescriptor(O_RDONLY, true)) Fail(errno, "open");
}

// Reads and writes name their position themselves, so a seek asks nothing of the system.
void ByteFile::Seek(std::uint32_t position) {
  // Stored before the check, so that a failure reports the position asked for.
  position_ = position;
  RequireOpen("seek");
  buffer_.clear();
}

std::uint8_t ByteFile::ReadByteFromFile() {
  RequireOpen("read");
  FillReadAhead();
  const std::uint8_t value = buffer_[position_ - buffer_start_];
  ++position_;
  return value;
}

void ByteFile::Sync() {
  RequireOpen("sync");
  if (SyncRetrying(fd_) != 0) Fail(WriteErrorNumber(errno), "sync");
  // Reached only on success; after a failed sync the writes still count as unsynced.
  unsynced_writes_ = false;
}

std::uint32_t ByteFile::Size() {
  RequireOpen("size");
  struct stat status {};
  if (fstat(fd_, &status) != 0) Fail(errno, "size");
  // Positions are 32-bit; a longer file is as long as they reach.
  constexpr off_t kLongest = 0xFFFFFFFF;
  return static_cast<std::uint32_t>(status.st_size < kLongest ? status.st_size : kLongest);
}

void ByteFile::Close() {
  buffer_.clear();
  CloseDescriptor();
}

std::vector<std::uint8_t> ByteFile::ReadAt(std::uint32_t position, std::size_t count) {
  if (!IsOpen()) Fail(kFileNotOpen, "read", position);
  std::vector<std::uint8_t> bytes(count);
  const ssize_t got = Retrying(
      [&] { return pread(fd_, bytes.data(), bytes.size(), static_cast<off_t>(position)); });
  if (got < 0) Fail(errno, "read", position);
  if (static_cast<std::size_t>(got) < count) {
    // Names the first missing byte: 4 bytes asked at 98 of a 100-byte file give 2, and the error
    // says byte 100.
    Fail(kReadPastEnd, "read", position + static_cast<std::uint32_t>(got));
  }
  return bytes;
}

void ByteFile::WriteAt(std::uint32_t position, std::span<const std::uint8_t> bytes) {
  if (!IsOpen()) Fail(kFileNotOpen, "write", position);
  buffer_.clear();  // it may hold the bytes written over
  const ssize_t count = Retrying(
      [&] { return pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(position)); });
  if (count < 0) Fail(WriteErrorNumber(errno), "write", position);
  // Set before the length check, because a short write has changed the file too.
  unsynced_writes_ = true;
  if (static_cast<std::size_t>(count) < bytes.size()) {
    Fail(kShortWrite, "write", position + static_cast<std::uint32_t>(count));
  }
}

void ByteFile::FillReadAhead() {
  ReadAhead();
  // At or past the end pread returns 0 bytes, which leaves the buffer empty.
  if (buffer_.empty()) Fail(kReadPastEnd, "read");
}

void ByteFile::ReadAhead() {
  buffer_.resize(kReadAhead);
  const ssize_t count = Retrying(
      [&] { return pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(position_)); });
  // Saved at once, since the resize below may disturb errno.
  const int error = errno;
  buffer_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  buffer_start_ = position_;
  if (count < 0) Fail(error, "read");
}

// With 512 bytes held from 0 and the position at 500, a count of 20 needs 520, so the buffer is
// refilled from 500. A count above kReadAhead always gives false.
bool ByteFile::HoldsAhead(std::size_t count) {
  RequireOpen("read");
  if (position_ - buffer_start_ + count > buffer_.size()) ReadAhead();
  return position_ - buffer_start_ + count <= buffer_.size();
}

}  // namespace tarnwick
