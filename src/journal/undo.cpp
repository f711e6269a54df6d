#include "journal/undo.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "files/byte_file.h"
#include "files/file_names.h"
#include "files/game_file_names.h"
#include "journal/cut_short.h"
#include "journal/file_digest.h"
#include "journal/journal_file.h"
#include "journal/undo_target.h"
#include "journal/write_change.h"

namespace tarnwick {
namespace {

std::string WhereIs(const JournalField& field) {
  return field.file + (field.raw ? "" : " record " + std::to_string(field.record)) + " byte " +
         std::to_string(field.position);
}

// Raw bytes may be put back into a game file alone: never the journal, nor a file of another
// name that a hand edit would have undo write.
bool IsGameFile(std::string_view name) {
  return !SameIgnoringCase(name, kJournalName) &&
         std::ranges::any_of(kGameFileNames, [name](std::string_view game_file) {
           return SameIgnoringCase(name, game_file);
         });
}

// The game file a change names, open for reading and writing.
ByteFile& Required(OpenFiles& files, const std::string& name) {
  ByteFile* file = files.Find(name);
  if (file == nullptr)
    throw GameFileMissing(name, name + " cannot be opened for reading and writing");
  return *file;
}

// The same, looked up once for each run of fields of one file: a change of a fleet names one
// file thousands of times.
class NamedFiles {
 public:
  explicit NamedFiles(OpenFiles& files) : files_(files) {}

  ByteFile& Required(const std::string& name) {
    if (last_ == nullptr || name != last_name_) {
      last_ = &tarnwick::Required(files_, name);
      last_name_ = name;
    }
    return *last_;
  }

 private:
  OpenFiles& files_;
  std::string last_name_;
  ByteFile* last_ = nullptr;
};

void CheckAgainstFieldTables(const JournalChange& change, const FieldCheck& check,
                             OpenFiles& files) {
  // Each file's size, looked up once: a change of a fleet names thousands of fields.
  std::vector<std::pair<const ByteFile*, std::uint64_t>> sizes;
  const auto size_of = [&sizes](ByteFile& file) {
    for (const auto& [known, size] : sizes) {
      if (known == &file) return size;
    }
    return sizes.emplace_back(&file, file.Size()).second;
  };
  NamedFiles named(files);
  for (const JournalField& field : change.fields) {
    if (field.raw && !IsGameFile(field.file)) {
      throw UndoRefused("Change " + std::to_string(change.number) + " names bytes of " +
                        field.file + ", which is no game file; nothing was undone.");
    }
    const std::optional<FieldPlace> place =
        field.raw ? std::nullopt : check(field.file, field.record, field.code);
    const std::size_t width = field.new_bytes.size();
    const bool one_run = place && place->runs.empty() && place->position == field.position &&
                         (place->width == width || place->whole_width == width);
    const bool a_run = place && std::find(place->runs.begin(), place->runs.end(),
                                          std::pair{field.position, width}) != place->runs.end();
    if (!field.raw && !one_run && !a_run) {
      throw UndoRefused("Change " + std::to_string(change.number) + " names " + WhereIs(field) +
                        ", width " + std::to_string(field.new_bytes.size()) + ", as field " +
                        field.code + ", which it is not there; nothing was undone.");
    }
    ByteFile& file = named.Required(field.file);
    if (std::uint64_t{field.position} + field.new_bytes.size() > size_of(file)) {
      throw UndoRefused("Change " + std::to_string(change.number) + " names " + WhereIs(field) +
                        ", past the end of the file; nothing was undone.");
    }
    // No change writes into a record cut short, so no undo may either.
    if (place && place->record_end > size_of(file)) {
      throw UndoRefused("Change " + std::to_string(change.number) + " names " + WhereIs(field) +
                        ", in a record cut short by the end of the file; nothing was undone.");
    }
  }
}

// Each file as the latest commit naming it recorded it, or as that change leaves it when cut
// short by a crash (journaled, written into only some of its fields): no change from outside.
void CheckNotChangedOutside(const std::vector<LatestRecord>& latest, const JournalReader& journal,
                            const OpenFiles& files) {
  for (const auto& file : files.All()) {
    const LatestRecord* record = nullptr;
    for (const LatestRecord& each : latest) {
      if (SameIgnoringCase(each.digest.name, file->GameName())) record = &each;
    }
    if (record == nullptr) continue;
    if (SameDigest(DigestWith(*file), record->digest)) continue;
    if (CutShortBy(ReadChange(journal, record->commit), *file, record->digest)) continue;
    throw UndoRefused(file->GameName() + " was changed outside this program since change " +
                      std::to_string(record->number) +
                      "; nothing was undone (undo --force takes the " +
                      "change back all the same).");
  }
}

// Each file's bytes from the first a change names to the last, read with one call: the
// change's fields are looked at in them, and the undo writes the bytes between its fields
// from them as they are.
std::vector<ReadBytes> ReachesRead(const JournalChange& change, NamedFiles& named) {
  struct Reach {
    ByteFile* file;
    std::uint32_t start;
    std::uint64_t end;
  };
  std::vector<Reach> reaches;
  for (const JournalField& field : change.fields) {
    ByteFile& file = named.Required(field.file);
    const std::uint64_t end = std::uint64_t{field.position} + field.new_bytes.size();
    const auto reach = std::ranges::find(reaches, &file, &Reach::file);
    if (reach == reaches.end()) {
      reaches.push_back({&file, field.position, end});
    } else {
      reach->start = std::min(reach->start, field.position);
      reach->end = std::max(reach->end, end);
    }
  }
  std::vector<ReadBytes> read;
  for (const Reach& reach : reaches) {
    read.push_back(
        {reach.file, reach.start,
         reach.file->ReadAt(reach.start, static_cast<std::size_t>(reach.end - reach.start))});
  }
  return read;
}

// The field's bytes as the file holds them, in what was read of it.
std::span<const std::uint8_t> Now(const std::vector<ReadBytes>& read, const ByteFile& file,
                                  const JournalField& field) {
  const ReadBytes& bytes = *std::ranges::find(read, &file, &ReadBytes::file);
  return std::span(bytes.bytes).subspan(field.position - bytes.start, field.new_bytes.size());
}

bool Holds(std::span<const std::uint8_t> now, const std::vector<std::uint8_t>& bytes) {
  return std::ranges::equal(now, bytes);
}

ChangeFields FieldsToWrite(const JournalChange& change, OpenFiles& files) {
  NamedFiles named(files);
  ChangeFields fields;
  fields.read = ReachesRead(change, named);
  fields.lines.reserve(change.fields.size());
  fields.files.reserve(change.fields.size());
  const ByteFile* last_file = nullptr;
  std::string name;  // of last_file, asked once for a run of its fields
  for (const JournalField& field : change.fields) {
    ByteFile& file = named.Required(field.file);
    const std::span<const std::uint8_t> now = Now(fields.read, file, field);
    if (Holds(now, field.old_bytes)) continue;  // already as before the change
    if (!Holds(now, field.new_bytes)) {
      throw UndoRefused(WhereIs(field) + " has changed since change " +
                        std::to_string(change.number) + "; nothing was undone.");
    }
    // Made afresh, not copied and swapped: an undo of a fleet takes back thousands.
    if (&file != last_file) {
      last_file = &file;
      name = file.GameName();
    }
    fields.lines.push_back({name, field.record, field.code, field.label, field.position,
                            field.new_bytes, field.old_bytes, field.new_value, field.old_value,
                            field.raw});
    fields.files.push_back(&file);
  }
  return fields;
}

// What finishes an undo the journal holds whole but the files only in part: its new bytes
// where its fields still hold the old ones.
ChangeFields FieldsToFinish(const JournalChange& undo, OpenFiles& files) {
  NamedFiles named(files);
  ChangeFields fields;
  fields.read = ReachesRead(undo, named);
  for (const JournalField& field : undo.fields) {
    ByteFile& file = named.Required(field.file);
    // A field changed outside since is left as it is: only a forced undo comes this far.
    if (!Holds(Now(fields.read, file, field), field.old_bytes)) continue;
    fields.lines.push_back(field);
    fields.files.push_back(&file);
  }
  return fields;
}

// Nothing is appended; the journal already says it all.
std::size_t FinishUndo(const JournalChange& undo, ChangeFields fields,
                       const std::string& journal_name) {
  const std::size_t count = fields.lines.size();
  WriteFields(
      fields, [] { return true; },
      "; change " + std::to_string(undo.number) + " in " + journal_name +
          " stays as a crash would leave it");
  return count;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " and ") + name;
  return text;
}

// An undo cut short in files changed since, in its fields or elsewhere: a field holding its
// old bytes may then hold them from that change, so only a forced undo writes over them.
void RefuseWhatChangedOutside(const JournalChange& undo, const UndoInTheFiles& stands) {
  const std::vector<const JournalField*>& fields = stands.changed_outside;
  const std::vector<std::string>& files = stands.files_changed_elsewhere;
  if (fields.empty() && files.empty()) return;
  const std::string since = " since change " + std::to_string(undo.number) +
                            ", an undo that has not reached the game files";
  const std::string were = files.size() > 1 ? " were changed" : " was changed";
  std::string what;
  if (fields.empty()) {
    what = Joined(files) + were + " outside this program" + since;
  } else {
    const std::size_t others = fields.size() - 1;
    what = WhereIs(*fields.front());
    if (others > 0) {
      what += " and " + std::to_string(others) + (others > 1 ? " other fields" : " other field");
    }
    what += (others > 0 ? " have changed" : " has changed") + since;
    if (!files.empty()) what += ", and " + Joined(files) + were + " outside its fields too";
  }
  throw UndoRefused(what + "; nothing was undone (undo --force finishes it all the same, " +
                    "leaving what was changed as it is).");
}

}  // namespace

UndoResult Undo(const FieldCheck& check, std::optional<std::uint32_t> change, bool force,
                UndoRun run, const UndoApproval& approve) {
  if (!JournalEnabled()) {
    throw UndoRefused("The journal is off (TARNWICK_JOURNAL=off), so nothing can be undone.");
  }
  JournalLock journal(false);
  if (!journal.Exists()) throw UndoRefused("Nothing to undo.");
  UndoResult result;
  result.warning = journal.Tail().warning;
  OpenFiles files(OpenFiles::Access::kReadWrite);

  const std::optional<JournalChange>& last = journal.Tail().last;
  const UndoInTheFiles stands =
      last && last->undo_of ? HowUndoStands(*last, files) : UndoInTheFiles{};
  if (stands.not_reached) {
    if (change && *change != *last->undo_of) {
      throw UndoRefused("Change " + std::to_string(last->number) + ", the undo of change " +
                        std::to_string(*last->undo_of) + ", has not reached the game files; " +
                        "run tarnwick undo to finish it first; nothing was undone.");
    }
    CheckAgainstFieldTables(*last, check, files);
    if (!force) RefuseWhatChangedOutside(*last, stands);
    result.number = last->number;
    result.undone = *last->undo_of;
    result.finished = true;
    ChangeFields fields = FieldsToFinish(*last, files);
    if (approve) approve(fields);
    if (run == UndoRun::kRehearsal) {
      RequireWritable(nullptr, fields);  // nothing would be journaled
      result.rehearsed = std::move(fields.lines);
      return result;
    }
    result.fields_written = FinishUndo(*last, std::move(fields), journal.Reader().Name());
    return result;
  }

  const UndoTarget target = FindUndoTarget(journal, change);
  CheckAgainstFieldTables(target.Change(), check, files);
  if (!force) CheckNotChangedOutside(target.latest, journal.Reader(), files);
  ChangeFields fields = FieldsToWrite(target.Change(), files);
  if (approve) approve(fields);
  result.undone = target.Change().number;
  if (run == UndoRun::kRehearsal) {
    RequireWritable(&journal, fields);
    result.rehearsed = std::move(fields.lines);
    return result;
  }
  result.fields_written = fields.lines.size();
  result.number = WriteChange(&journal, std::move(fields), target.Change().number);
  return result;
}

}  // namespace tarnwick
