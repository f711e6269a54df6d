// Finding the change an undo takes back, by reading the journal's commit lines from its end.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "journal/journal_file.h"

namespace tarnwick {

// The latest commit that names a game file.
struct LatestRecord {
  FileDigest digest;
  std::uint32_t number = 0;
  CommitLine commit;
};

struct UndoTarget {
  // The change, every line of it checked: the journal's last, as its tail holds it (last), or
  // one read further back (earlier).
  const JournalChange* last = nullptr;
  std::optional<JournalChange> earlier;
  // For each game file named by a commit from the journal's end back to the change.
  std::vector<LatestRecord> latest;

  const JournalChange& Change() const { return earlier ? *earlier : *last; }
};

// The latest change that is not an undo and not yet taken back, or change wanted. Only commit
// lines are read, from the end back to the change: each is checked, and each must be one
// less than the one after it; then the change's own lines. The target holds on to the
// journal's tail. Throws UndoRefused when there is
// no such change, or wanted is an undo or taken back; RunTimeError for a malformed line.
UndoTarget FindUndoTarget(const JournalLock& journal, std::optional<std::uint32_t> wanted);

}  // namespace tarnwick
