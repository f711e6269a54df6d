// A whole journal's text read at once, every committed change checked: what the tests and the
// fuzzer hold the program's own readers (which read a journal from its end) to, built of the
// same line readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_change.h"

namespace tarnwick {

struct JournalContents {
  std::vector<JournalChange> changes;  // every committed change, in order
  std::size_t committed_end = 0;       // bytes up to the end of the last commit line
  // What follows that line when it is more than whole comment lines: a change cut short by a
  // crash. Readers ignore it; the next writer cuts it off. (A last commit line that only lost
  // its line feed counts here too: only the game files tell it from one cut short, ReadTail.)
  bool torn = false;
  std::string warning;  // says so, for a caller to print; empty when not torn
};

// Reads a journal's text; journal_name is used in messages. A malformed line before the last
// commit throws RunTimeError naming the line: a hand edit that went wrong is never guessed at.
JournalContents ParseJournal(std::string_view text, const std::string& journal_name);

}  // namespace tarnwick
