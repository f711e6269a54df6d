#include "journal/undo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "files/byte_file.h"
#include "files/file_names.h"
#include "journal/file_digest.h"
#include "journal/journal_file.h"
#include "journal/write_change.h"

namespace tarnwick {
namespace {

std::string Number(std::uint32_t number) {
  return std::to_string(number);
}

const JournalChange* TakenBackBy(const std::vector<JournalChange>& changes, std::uint32_t number) {
  for (const JournalChange& change : changes) {
    if (change.undo_of == number) return &change;
  }
  return nullptr;
}

const JournalChange& ChangeToUndo(const std::vector<JournalChange>& changes,
                                  std::optional<std::uint32_t> wanted) {
  if (!wanted) {
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
      if (!change->undo_of && TakenBackBy(changes, change->number) == nullptr) return *change;
    }
    throw UndoRefused("Nothing to undo.");
  }
  // Numbers run from 1 without a gap, so change n is the nth.
  if (*wanted == 0 || *wanted > changes.size()) {
    throw UndoRefused("Change " + Number(*wanted) + " is not in the journal.");
  }
  const JournalChange& change = changes[*wanted - 1];
  if (change.undo_of) {
    throw UndoRefused("Change " + Number(change.number) + " is an undo (of change " +
                      Number(*change.undo_of) + "); to redo it, set the value again.");
  }
  if (const JournalChange* undo = TakenBackBy(changes, change.number)) {
    throw UndoRefused("Change " + Number(change.number) + " was taken back by change " +
                      Number(undo->number) + ".");
  }
  return change;
}

std::string WhereIs(const JournalField& field) {
  return field.file + " record " + std::to_string(field.record) + " byte " +
         std::to_string(field.position);
}

// The game files a change names, each open once, whatever the case of its name.
class OpenGameFiles {
 public:
  ByteFile& For(const std::string& name) {
    for (const auto& file : files_) {
      if (SameIgnoringCase(file->FoundName(), name)) return *file;
    }
    auto file = std::make_unique<ByteFile>();
    file->Bind(name);
    if (!file->Open()) throw GameFileMissing(name + " cannot be opened for reading and writing.");
    files_.push_back(std::move(file));
    return *files_.back();
  }
  const std::vector<std::unique_ptr<ByteFile>>& All() const { return files_; }

 private:
  std::vector<std::unique_ptr<ByteFile>> files_;
};

// The latest change whose commit names the file, and that commit's record of it.
const JournalChange* LatestNaming(const std::vector<JournalChange>& changes, std::string_view name,
                                  const FileDigest*& recorded) {
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    for (const FileDigest& file : change->files) {
      if (SameIgnoringCase(file.name, name)) {
        recorded = &file;
        return &*change;
      }
    }
  }
  return nullptr;
}

bool Matches(const FileDigest& digest, const FileDigest& recorded) {
  return digest.size == recorded.size && digest.crc == recorded.crc;
}

// A change cut short by a crash, journaled but written into only some of its fields, is no
// change from outside: each of its fields holds its old or its new bytes, and with all of
// them new the file is as the commit recorded.
bool CutShortBy(const JournalChange& change, std::string_view name, std::vector<std::uint8_t> bytes,
                const FileDigest& recorded) {
  for (const JournalField& field : change.fields) {
    if (!SameIgnoringCase(field.file, name)) continue;
    if (std::uint64_t{field.position} + field.new_bytes.size() > bytes.size() ||
        field.old_bytes.size() != field.new_bytes.size()) {
      return false;
    }
    const auto at = bytes.begin() + field.position;
    if (!std::equal(field.old_bytes.begin(), field.old_bytes.end(), at) &&
        !std::equal(field.new_bytes.begin(), field.new_bytes.end(), at)) {
      return false;
    }
    std::copy(field.new_bytes.begin(), field.new_bytes.end(), at);
  }
  return Matches(DigestOf(std::string(name), bytes), recorded);
}

void CheckAgainstFieldTables(const JournalChange& change, const FieldCheck& check,
                             OpenGameFiles& files) {
  for (const JournalField& field : change.fields) {
    const std::optional<FieldPlace> place = check(field.file, field.record, field.code);
    if (!place || place->position != field.position || place->width != field.new_bytes.size()) {
      throw UndoRefused("Change " + Number(change.number) + " names " + WhereIs(field) +
                        ", width " + std::to_string(field.new_bytes.size()) + ", as field " +
                        field.code + ", which it is not there; nothing was undone.");
    }
    ByteFile& file = files.For(field.file);
    if (std::uint64_t{field.position} + field.new_bytes.size() > file.Size()) {
      throw UndoRefused("Change " + Number(change.number) + " names " + WhereIs(field) +
                        ", past the end of the file; nothing was undone.");
    }
    // No change writes into a record cut short, so no undo may either.
    if (place->record_end > file.Size()) {
      throw UndoRefused("Change " + Number(change.number) + " names " + WhereIs(field) +
                        ", in a record cut short by the end of the file; nothing was undone.");
    }
  }
}

void CheckNotChangedOutside(const std::vector<JournalChange>& changes, const OpenGameFiles& files) {
  for (const auto& file : files.All()) {
    const FileDigest* recorded = nullptr;
    const JournalChange* latest = LatestNaming(changes, file->FoundName(), recorded);
    if (latest == nullptr) continue;
    const std::vector<std::uint8_t> bytes = file->ReadAt(0, file->Size());
    if (Matches(DigestOf(file->FoundName(), bytes), *recorded)) continue;
    if (CutShortBy(*latest, file->FoundName(), bytes, *recorded)) continue;
    throw UndoRefused(file->FoundName() + " was changed outside this program since change " +
                      Number(latest->number) + "; nothing was undone (force the undo to take " +
                      "the change back all the same).");
  }
}

std::vector<PendingField> FieldsToWrite(const JournalChange& change, OpenGameFiles& files) {
  std::vector<PendingField> fields;
  for (const JournalField& field : change.fields) {
    ByteFile& file = files.For(field.file);
    const std::vector<std::uint8_t> now = file.ReadAt(field.position, field.new_bytes.size());
    if (now == field.old_bytes) continue;  // already as before the change
    if (now != field.new_bytes) {
      throw UndoRefused(WhereIs(field) + " has changed since change " + Number(change.number) +
                        "; nothing was undone.");
    }
    JournalField back = field;
    back.file = file.FoundName();
    std::swap(back.old_bytes, back.new_bytes);
    std::swap(back.old_value, back.new_value);
    fields.push_back({&file, std::move(back)});
  }
  return fields;
}

}  // namespace

UndoResult Undo(const FieldCheck& check, std::optional<std::uint32_t> change, bool force) {
  if (!JournalEnabled()) {
    throw UndoRefused("The journal is off (TARNWICK_JOURNAL=off), so nothing can be undone.");
  }
  JournalLock journal(false);
  if (!journal.Exists()) throw UndoRefused("Nothing to undo.");
  const std::vector<JournalChange>& changes = journal.Contents().changes;
  const JournalChange& target = ChangeToUndo(changes, change);

  OpenGameFiles files;
  CheckAgainstFieldTables(target, check, files);
  if (!force) CheckNotChangedOutside(changes, files);
  const std::vector<PendingField> fields = FieldsToWrite(target, files);

  UndoResult result;
  result.undone = target.number;
  result.warning = journal.Contents().warning;
  result.fields_written = fields.size();
  result.number = WriteChange(&journal, std::move(fields), target.number);
  return result;
}

}  // namespace tarnwick
