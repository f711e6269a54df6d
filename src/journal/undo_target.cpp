#include "journal/undo_target.h"

#include <map>
#include <string>

#include "files/file_names.h"
#include "journal/undo.h"

namespace tarnwick {
namespace {

std::string Number(std::uint32_t number) {
  return std::to_string(number);
}

[[noreturn]] void NotInTheJournal(std::uint32_t number) {
  throw UndoRefused("Change " + Number(number) + " is not in the journal.");
}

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

  const JournalReader& reader = journal.Reader();
  UndoTarget target;
  // The changes taken back by undos already read, each with the earliest undo of it.
  std::map<std::uint32_t, std::uint32_t> taken_back;
  std::uint32_t expected = tail.last->number;
  BackwardLines lines(reader, tail.committed_end);
  while (const std::optional<JournalLine> line = lines.Previous()) {
    if (!IsCommitLine(line->text)) continue;
    JournalCommit commit;
    try {
      commit = ReadCommitLine(line->text);
      if (commit.change.number != expected) {
        throw MalformedLine{"change " + Number(expected) + " was expected here"};
      }
    } catch (const MalformedLine& malformed) {
      reader.Refuse(line->start, malformed.reason);
    }
    --expected;
    const JournalChange& change = commit.change;
    const CommitLine here{line->start, std::string(line->text)};
    NoteFiles(target.latest, change, here);

    const auto undo = taken_back.find(change.number);
    const bool wanted_here =
        wanted ? change.number == *wanted : !change.undo_of && undo == taken_back.end();
    if (wanted_here) {
      if (change.undo_of) {
        throw UndoRefused("Change " + Number(change.number) + " is an undo (of change " +
                          Number(*change.undo_of) + "); to redo it, set the value again.");
      }
      if (undo != taken_back.end()) {
        throw UndoRefused("Change " + Number(change.number) + " was taken back by change " +
                          Number(undo->second) + ".");
      }
      target.change = ReadChange(reader, here);
      return target;
    }
    if (undo != taken_back.end()) taken_back.erase(undo);
    if (change.undo_of) taken_back[*change.undo_of] = change.number;
  }
  if (wanted) NotInTheJournal(*wanted);
  throw UndoRefused("Nothing to undo.");
}

}  // namespace tarnwick
