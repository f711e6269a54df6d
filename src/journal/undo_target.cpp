#include "journal/undo_target.h"

#include <string>

#include "files/file_names.h"
#include "journal/changes_backwards.h"
#include "journal/undo.h"

namespace tarnwick {
namespace {

[[noreturn]] void NotInTheJournal(std::uint32_t number) {
  throw UndoRefused("Change " + std::to_string(number) + " is not in the journal.");
}

// Relies on being called from the newest change back: the first record of a name stays and older
// ones are dropped. If changes 9 and 7 both name a file, 9 is kept.
void NoteFiles(std::vector<LatestRecord>& latest, const JournalChange& change,
               const CommitLine& commit) {
  for (const FileDigest& digest : change.files) {
    bool known = false;
    for (const LatestRecord& record : latest)
      known = known || SameIgnoringCase(record.digest.name, digest.name);
    if (!known) latest.push_back({digest, change.number, commit});
  }
}

}  // namespace

UndoTarget FindUndoTarget(const JournalLock& journal, std::optional<std::uint32_t> wanted) {
  const JournalTail& tail = journal.Tail();
  if (wanted && (*wanted == 0 || *wanted >= tail.NextNumber())) NotInTheJournal(*wanted);
  if (!tail.last) throw UndoRefused("Nothing to undo.");

  UndoTarget target;
  ChangesBackwards changes(journal.Reader(), tail.committed_end);
  while (const JournalCommit* commit = changes.Previous()) {
    const JournalChange& change = commit->change;
    NoteFiles(target.latest, change, changes.Line());
    const std::optional<std::uint32_t> undo = changes.TakenBackBy();
    const bool wanted_here = wanted ? change.number == *wanted : !change.undo_of && !undo;
    if (!wanted_here) continue;
    if (change.undo_of) {
      throw UndoRefused("Change " + std::to_string(change.number) + " is an undo (of change " +
                        std::to_string(*change.undo_of) + "); to redo it, set the value again.");
    }
    if (undo) {
      throw UndoRefused("Change " + std::to_string(change.number) + " was taken back by change " +
                        std::to_string(*undo) + ".");
    }
    // The last change was read whole with the journal's tail: not read again.
    const bool last = tail.last && changes.Line().start == tail.last_commit.start;
    if (last) {
      target.last = &*tail.last;
    } else {
      target.earlier = changes.Whole();
    }
    return target;
  }
  if (wanted) NotInTheJournal(*wanted);
  throw UndoRefused("Nothing to undo.");
}

}  // namespace tarnwick
