#include "journal/journal_view.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "journal/journal_file.h"

namespace tarnwick {

JournalView::JournalView() {
  const std::string name = FindIgnoringCase(kJournalName);
  const RegularOpen opened =
      OpenIfRegular(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (opened.error == ENOENT) return;
  if (opened.other_kind) throw RunTimeError(EINVAL, "open " + name + " (not a regular file)");
  if (opened.error != 0) throw RunTimeError(opened.error, "open " + name);
  fd_ = opened.fd;
  size_ = static_cast<std::uint64_t>(opened.status.st_size);
  device_ = opened.status.st_dev;
  inode_ = opened.status.st_ino;
  reader_.emplace(fd_, name);
  try {
    tail_ = Reading([&] { return ReadTail(*reader_, size_); });
    // A tail read while a writer cut or appended may be half old, half new.
    if (Changed()) throw JournalChanged(name);
  } catch (...) {
    close(fd_);  // no destructor runs for a constructor that throws
    fd_ = -1;
    throw;
  }
}

JournalView::~JournalView() {
  if (fd_ >= 0) close(fd_);
}

bool JournalView::WriterHoldsLock() const {
  // A shared lock, let go at once, is refused exactly while a writer holds the exclusive one;
  // a writer that asks meanwhile tries again a moment later.
  if (Retrying([&] { return flock(fd_, LOCK_SH | LOCK_NB); }) == 0) {
    flock(fd_, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

void JournalView::RequireUnchanged() const {
  if (Changed()) throw JournalChanged(reader_->Name());
}

bool JournalView::ChangedUnder(const RunTimeError& error) const {
  return error.Number() == kReadPastEnd || Changed();
}

bool JournalView::Changed() const {
  struct stat opened {};
  struct stat named {};
  if (fstat(fd_, &opened) != 0) return false;  // the error read gave stands
  return static_cast<std::uint64_t>(opened.st_size) != size_ ||
         lstat(reader_->Name().c_str(), &named) != 0 || named.st_dev != device_ ||
         named.st_ino != inode_;
}

}  // namespace tarnwick
