// The journal's changes from the newest back, read from its end: commit lines first, and a
// change's field lines only where they are asked for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "journal/journal_reader.h"

namespace tarnwick {

class ChangesBackwards {
 public:
  // Reads back from the end of the journal's committed lines (JournalTail::committed_end).
  ChangesBackwards(const JournalReader& journal, std::uint64_t committed_end);

  // The commit of the next change back, its fields unread, each commit line checked and one
  // less than the one after it; nullopt before the first change. RunTimeError names a
  // malformed line.
  const JournalCommit* Previous();
  // The commit line of the change Previous gave.
  const CommitLine& Line() const { return line_; }
  // The undo that took that change back, among the changes passed so far.
  std::optional<std::uint32_t> TakenBackBy() const;
  // That change with every field line, each checked.
  JournalChange Whole();

 private:
  // The next commit line back, the field lines before it passed over; nullopt at the start.
  std::optional<CommitLine> NextCommitLine();

  const JournalReader& journal_;
  BackwardLines lines_;
  std::optional<CommitLine> found_;  // the commit line before the fields Whole read
  bool passed_any_ = false;
  CommitLine line_;
  JournalCommit commit_;
  std::optional<std::uint32_t> expected_;
  // The changes taken back by the undos passed, each with the earliest undo of it.
  std::map<std::uint32_t, std::uint32_t> taken_back_;
};

}  // namespace tarnwick
