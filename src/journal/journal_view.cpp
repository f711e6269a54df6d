/*
 * Opens the journal for reading and takes in its tail once, in the constructor; the descriptor
 * stays open for the reader until the view is destroyed.
 */
#include "journal/journal_view.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"
#include "journal/journal_file.h"

namespace tarnwick {

JournalView::JournalView() {
  const std::string name = FindIgnoringCase(kJournalName);
  // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from waiting on a FIFO for a writer,
  // so that fstat can refuse it.
  fd_ = OpenRetrying(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == ENOENT) return;
    throw RunTimeError(errno, "open " + name);
  }
  struct stat status {};
  const int error = fstat(fd_, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
  if (error != 0) {
    close(fd_);
    fd_ = -1;
    throw RunTimeError(error, "open " + name + (error == EINVAL ? " (not a regular file)" : ""));
  }
  reader_.emplace(fd_, name);
  try {
    tail_ = ReadTail(*reader_, static_cast<std::uint64_t>(status.st_size));
  } catch (...) {
    close(fd_);  // no destructor runs for a constructor that throws
    fd_ = -1;
    throw;
  }
}

JournalView::~JournalView() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace tarnwick
