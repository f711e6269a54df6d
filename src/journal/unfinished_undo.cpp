#include "journal/unfinished_undo.h"

#include <string>

#include "journal/cut_short.h"

namespace tarnwick {

void RefuseBehindAnUnfinishedUndo(const JournalLock& journal) {
  const JournalTail& tail = journal.Tail();
  if (!tail.last || !tail.last->undo_of) return;
  OpenFiles files(OpenFiles::Access::kReadOnly);
  if (!HowUndoStands(*tail.last, files).not_reached) return;
  const JournalReader& reader = journal.Reader();
  throw MalformedJournal(
      reader.Name(), reader.LineNumberAt(tail.last_commit.start),
      "change " + std::to_string(tail.last->number) +
          ", an undo, has not reached the game files: tarnwick undo finishes it");
}

}  // namespace tarnwick
