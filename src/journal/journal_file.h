// The journal file tarnwick.log in the game's directory, open and locked for one change.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_reader.h"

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
  // Waits at most 10 seconds for the lock; then reads the journal's tail.
  explicit JournalLock(bool create);
  ~JournalLock();
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;

  bool Exists() const { return fd_ >= 0; }
  const JournalTail& Tail() const { return tail_; }
  // For reading further back than the tail; only while the lock is held.
  const JournalReader& Reader() const { return *reader_; }

  // Cuts a torn tail off (or puts back the line feed the last commit line lost), then appends
  // the lines with one write (after the first line of a new journal) and flushes them. On
  // failure the journal is cut back to what it held.
  void Append(const std::string& lines);
  // Takes the lines of the last Append out again and flushes the journal: a change whose game
  // file could not be written. False when the journal cannot be cut or flushed.
  bool TakeBackAppend();

 private:
  bool OpenJournal(bool create);
  void WaitForLock(std::chrono::steady_clock::time_point deadline);
  bool StillAtName() const;
  bool CutBack(std::uint64_t size) const;
  // Throws the run-time error whose place is before, the journal's name, then after.
  [[noreturn]] void Fail(int number, const std::string& before,
                         const std::string& after = "") const;

  std::string name_;
  int fd_ = -1;
  std::uint64_t size_ = 0;  // the journal's length
  bool created_ = false;    // by this lock, so that it goes again if nothing is appended
  std::uint64_t size_before_append_ = 0;
  std::optional<JournalReader> reader_;
  JournalTail tail_;
};

}  // namespace tarnwick
