// The journal opened for reading alone, without its lock, for what only reads it: a change
// being written meanwhile is not seen, or is seen as a torn tail, or changes the journal under
// the read, which then says so.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/types.h>

#include "files/run_time_error.h"
#include "journal/journal_reader.h"

namespace tarnwick {

// The journal changed under a reader that holds no lock: cut under a read, grown, or another
// file put in its place since it was opened. It is to be read again from its new end.
class JournalChanged : public std::runtime_error {
 public:
  explicit JournalChanged(const std::string& name)
      : std::runtime_error(name + " changed while it was read") {}
};

class JournalView {
 public:
  // Finds tarnwick.log ignoring case; when there is none, Exists() is false. A link, FIFO,
  // device or directory of that name, or a journal that cannot be read, throws RunTimeError; one
  // that changes while its tail is read throws JournalChanged.
  JournalView();
  ~JournalView();
  JournalView(const JournalView&) = delete;
  JournalView& operator=(const JournalView&) = delete;

  bool Exists() const { return fd_ >= 0; }
  const JournalReader& Reader() const { return *reader_; }
  // The journal's end as a writer would find it, at the length it had when opened.
  const JournalTail& Tail() const { return tail_; }

  // Whether a writer holds the journal's lock now: its change may be on its way to the game
  // files. A probe that never waits; false where the file system cannot tell.
  bool WriterHoldsLock() const;
  // JournalChanged when the journal is no longer as it was opened: what was judged from its
  // tail (and the game files, which a writer touches only after appending) is out of date.
  void RequireUnchanged() const;

  // What read gives of the journal; where it fails as a journal that changed since it was
  // opened can make it fail, JournalChanged in place of its error.
  template <typename Read>
  decltype(auto) Reading(Read&& read) const {
    try {
      return read();
    } catch (const RunTimeError& error) {
      if (ChangedUnder(error)) throw JournalChanged(reader_->Name());
      throw;
    }
  }

 private:
  // A block that came back short, or any other failure (a malformed line half old, half new)
  // of a journal whose length or file is another now.
  bool ChangedUnder(const RunTimeError& error) const;
  bool Changed() const;

  int fd_ = -1;
  std::uint64_t size_ = 0;  // when opened
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::optional<JournalReader> reader_;
  JournalTail tail_;
};

}  // namespace tarnwick
