// The journal opened for reading alone, without its lock, for what only reads it: a change
// being written meanwhile is not seen, or is seen as a torn tail.
#pragma once

#include <optional>
#include <string>

#include "journal/journal_reader.h"

namespace tarnwick {

class JournalView {
 public:
  // Finds tarnwick.log ignoring case; when there is none, Exists() is false. A link, FIFO,
  // device or directory of that name, or a journal that cannot be read, throws RunTimeError.
  JournalView();
  ~JournalView();
  JournalView(const JournalView&) = delete;
  JournalView& operator=(const JournalView&) = delete;

  bool Exists() const { return fd_ >= 0; }
  const JournalReader& Reader() const { return *reader_; }
  // The journal's end as a writer would find it, at the length it had when opened.
  const JournalTail& Tail() const { return tail_; }

 private:
  int fd_ = -1;
  std::optional<JournalReader> reader_;
  JournalTail tail_;
};

}  // namespace tarnwick
