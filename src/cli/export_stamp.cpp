#include "cli/export_stamp.h"

#include "files/run_time_error.h"
#include "journal/changes_backwards.h"
#include "journal/journal_view.h"

namespace tarnwick {

namespace {

// A journal that changes under the read is read again from its new end this many times at
// most, as log does.
constexpr int kReadings = 10;

template <typename Read>
auto ReadAgainWhileChanged(Read&& read) {
  for (int reading = 1;; ++reading) {
    try {
      return read();
    } catch (const JournalChanged&) {
      if (reading == kReadings) throw;
    }
  }
}

}  // namespace

std::optional<std::uint32_t> LastChangeNumber() {
  try {
    return ReadAgainWhileChanged([]() -> std::uint32_t {
      const JournalView journal;
      if (!journal.Exists() || !journal.Tail().last) return 0;
      return journal.Tail().last->number;
    });
  } catch (const RunTimeError&) {
    return std::nullopt;
  } catch (const JournalChanged&) {
    return std::nullopt;
  }
}

ChangesSince ChangedAfter(std::uint32_t oldest) {
  return ReadAgainWhileChanged([oldest] {
    ChangesSince since;
    const JournalView journal;
    if (!journal.Exists() || !journal.Tail().last) return since;
    since.last = journal.Tail().last->number;
    ChangesBackwards changes(journal.Reader(), journal.Tail().committed_end);
    while (const JournalCommit* commit = journal.Reading([&] { return changes.Previous(); })) {
      if (commit->change.number <= oldest) break;
      const JournalChange change = journal.Reading([&] { return changes.Whole(); });
      for (const JournalField& field : change.fields) {
        since.fields.push_back(
            {change.number, field.file, field.record, field.position, field.new_bytes.size()});
      }
    }
    return since;
  });
}

}  // namespace tarnwick
