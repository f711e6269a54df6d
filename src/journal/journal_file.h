// The journal file tarnwick.log in the game's directory, open and locked for one change.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "journal/journal_text.h"

namespace tarnwick {

inline constexpr std::string_view kJournalName = "tarnwick.log";

// False when TARNWICK_JOURNAL=off is in the environment: changes are then written unjournaled
// and nothing can be undone.
bool JournalEnabled();

// Holds the journal's exclusive lock from construction to destruction. Every failure throws
// RunTimeError naming the journal, before any game file is touched.
class JournalLock {
 public:
  // Finds tarnwick.log ignoring case and opens it; a symbolic link, FIFO, device or directory
  // of that name is refused. When absent it is created (mode 0666 less the umask, then the
  // directory flushed) if create is set, and otherwise Exists() is false and nothing is held.
  // Waits at most 10 seconds for the lock; then reads the journal.
  explicit JournalLock(bool create);
  ~JournalLock();
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;

  bool Exists() const { return fd_ >= 0; }
  const JournalContents& Contents() const { return contents_; }

  // Cuts a torn tail off, then appends the lines with one write (after the first line of a
  // new journal) and flushes them. On failure the journal is cut back to what it held.
  void Append(const std::string& lines);

 private:
  bool OpenJournal(bool create);
  void WaitForLock(std::chrono::steady_clock::time_point deadline);
  bool StillAtName() const;
  std::string ReadAll() const;
  void CutBack(std::size_t size) const;
  // Throws the run-time error whose place is before, the journal's name, then after.
  [[noreturn]] void Fail(int number, const std::string& before,
                         const std::string& after = "") const;

  std::string name_;
  int fd_ = -1;
  std::size_t size_ = 0;  // the journal's length as read
  JournalContents contents_;
};

}  // namespace tarnwick
