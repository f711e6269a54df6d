#include "cli/export_stamp.h"

#include "files/run_time_error.h"
#include "journal/changes_backwards.h"
#include "journal/journal_view.h"

namespace tarnwick {

namespace {

// A journal that changes under the read of its tail is read again this many times at most, as
// log reads it.
constexpr int kReadings = 10;

}  // namespace

std::optional<std::uint32_t> LastChangeNumber() {
  for (int reading = 1; reading <= kReadings; ++reading) {
    try {
      const JournalView journal;
      if (!journal.Exists() || !journal.Tail().last) return 0;
      return journal.Tail().last->number;
    } catch (const JournalChanged&) {
      continue;
    } catch (const RunTimeError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

ChangesSince ChangedAfter(const JournalLock& journal, std::uint32_t oldest) {
  ChangesSince since;
  if (!journal.Exists() || !journal.Tail().last) return since;
  since.last = journal.Tail().last->number;
  ChangesBackwards changes(journal.Reader(), journal.Tail().committed_end);
  while (const JournalCommit* commit = changes.Previous()) {
    if (commit->change.number <= oldest) break;
    const JournalChange change = changes.Whole();
    for (const JournalField& field : change.fields) {
      since.fields.push_back(
          {change.number, field.file, field.record, field.position, field.new_bytes.size()});
    }
  }
  return since;
}

}  // namespace tarnwick
