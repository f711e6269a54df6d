#include "journal/journal_file.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockPoll = std::chrono::milliseconds(20);
// O_NONBLOCK keeps a FIFO of that name from holding the open; O_NOFOLLOW refuses a link.
constexpr int kOpenFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr mode_t kNewJournalMode = 0666;  // less the umask, so every host of the game appends

}  // namespace

bool JournalEnabled() {
  const char* setting = std::getenv("TARNWICK_JOURNAL");
  return setting == nullptr || std::string_view(setting) != "off";
}

JournalLock::JournalLock(bool create) {
  try {
    const auto deadline = Clock::now() + kLockWait;
    for (;;) {
      if (!OpenJournal(create)) return;
      WaitForLock(deadline);
      if (StillAtName()) break;
      // Renamed or replaced while this program waited: the lock must be on the one there now.
      close(fd_);
      fd_ = -1;
    }
    struct stat status {};
    if (fstat(fd_, &status) != 0) Fail(errno, "read");
    size_ = static_cast<std::uint64_t>(status.st_size);
    reader_.emplace(fd_, name_);
    tail_ = ReadTail(*reader_, size_);
  } catch (...) {
    if (fd_ >= 0) close(fd_);  // no destructor runs for a constructor that throws
    throw;
  }
}

JournalLock::~JournalLock() {
  if (fd_ < 0) return;
  // A journal made for a change that wrote nothing would say no more than no journal does; it
  // goes while the lock is held, and a program waiting for it finds it gone and makes its own.
  if (created_ && size_ == 0) unlink(name_.c_str());
  close(fd_);  // releases the lock
}

bool JournalLock::OpenJournal(bool create) {
  RegularOpen opened;
  bool created = false;
  for (;;) {
    name_ = FindIgnoringCase(kJournalName);
    opened = OpenIfRegular(name_.c_str(), kOpenFlags);
    if (opened.error != ENOENT) break;
    if (!create) return false;
    opened = OpenIfRegular(name_.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewJournalMode);
    created = opened.error != EEXIST;
    if (created) break;
    // Another program created it meanwhile: open that one.
  }
  if (opened.other_kind) Fail(EINVAL, "open", " (not a regular file)");
  if (opened.error != 0) Fail(opened.error, created ? "create" : "open");
  fd_ = opened.fd;
  created_ = created;
  if (created) {
    if (const int error = SyncDirectory(); error != 0) Fail(error, "sync the directory of");
  }
  return true;
}

void JournalLock::WaitForLock(Clock::time_point deadline) {
  while (Retrying([&] { return flock(fd_, LOCK_EX | LOCK_NB); }) != 0) {
    if (errno != EWOULDBLOCK) Fail(errno, "lock");
    if (Clock::now() >= deadline) Fail(EWOULDBLOCK, "lock", " (held elsewhere for 10 seconds)");
    std::this_thread::sleep_for(kLockPoll);
  }
}

bool JournalLock::StillAtName() const {
  struct stat locked {};
  struct stat named {};
  if (fstat(fd_, &locked) != 0) Fail(errno, "lock");
  return lstat(name_.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
         named.st_ino == locked.st_ino;
}

void JournalLock::Append(const std::string& lines) {
  if (tail_.torn) {
    if (ftruncate(fd_, static_cast<off_t>(tail_.committed_end)) != 0) Fail(errno, "cut");
    tail_.torn = false;
    size_ = tail_.committed_end;
  }
  if (tail_.line_end_lost) {
    // Flushed with the lines below; kept when they are cut back.
    const ssize_t count = WriteRetrying(fd_, "\n", 1);
    if (count != 1) Fail(count < 0 ? WriteErrorNumber(errno) : kShortWrite, "write");
    tail_.line_end_lost = false;
    tail_.committed_end = ++size_;
  }
  size_before_append_ = size_;
  const std::string text = size_ == 0 ? std::string(kJournalHeader) + lines : lines;
  const ssize_t count = WriteRetrying(fd_, text.data(), text.size());
  if (count < 0 || static_cast<std::size_t>(count) < text.size()) {
    const int number = count < 0 ? WriteErrorNumber(errno) : kShortWrite;
    const std::uint64_t failed_at = size_ + static_cast<std::uint64_t>(count < 0 ? 0 : count);
    CutBack(size_);
    Fail(number, "write", " byte " + std::to_string(failed_at));
  }
  if (SyncRetrying(fd_) != 0) {
    const int number = WriteErrorNumber(errno);
    CutBack(size_);
    Fail(number, "sync");
  }
  size_ += text.size();
}

bool JournalLock::TakeBackAppend() {
  if (!CutBack(size_before_append_)) return false;
  size_ = size_before_append_;
  return true;
}

// A change the journal could not hold whole is taken out again, so the journal never claims
// a change that the game files did not get.
bool JournalLock::CutBack(std::uint64_t size) const {
  return Retrying([&] { return ftruncate(fd_, static_cast<off_t>(size)); }) == 0 &&
         SyncRetrying(fd_) == 0;
}

void JournalLock::Fail(int number, const std::string& before, const std::string& after) const {
  throw RunTimeError(number, before + " " + name_ + after);
}

}  // namespace tarnwick
