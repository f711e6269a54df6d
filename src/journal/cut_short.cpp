#include "journal/cut_short.h"

#include <optional>
#include <vector>

#include "files/file_names.h"
#include "journal/field_reader.h"
#include "journal/file_digest.h"

namespace tarnwick {

namespace {

// How a change's fields stand in one file of it.
struct FieldsInFile {
  bool any_old = false;                      // some field still holds its old bytes
  std::vector<const JournalField*> neither;  // fields holding neither old nor new bytes
  // With every field holding its new bytes, the file is as the commit recorded it.
  bool all_new_as_recorded = false;
};

// Nothing for a field past the end of the file, or a line whose old and new bytes differ in
// width: then the file is no change of this one's, cut short or not.
std::optional<FieldsInFile> HowFieldsStand(const JournalChange& change, ByteFile& file,
                                           const FileDigest& recorded) {
  FieldsInFile stands;
  FieldReader now;
  std::vector<FilePatch> all_new;
  const std::uint64_t size = file.Size();
  for (const JournalField& field : change.fields) {
    if (!SameIgnoringCase(field.file, file.FoundName())) continue;
    if (field.position + std::uint64_t{field.new_bytes.size()} > size ||
        field.old_bytes.size() != field.new_bytes.size()) {
      return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = now.Read(file, field.position, field.new_bytes.size());
    if (bytes == field.old_bytes) {
      stands.any_old = true;
    } else if (bytes != field.new_bytes) {
      stands.neither.push_back(&field);
    }
    all_new.push_back({field.position, field.new_bytes});
  }
  stands.all_new_as_recorded = SameDigest(DigestWith(file, std::move(all_new)), recorded);
  return stands;
}

}  // namespace

bool CutShortBy(const JournalChange& change, ByteFile& file, const FileDigest& recorded) {
  const std::optional<FieldsInFile> stands = HowFieldsStand(change, file, recorded);
  return stands && stands->neither.empty() && stands->all_new_as_recorded;
}

ByteFile* GameFilesForReading::Open(const std::string& name) {
  auto file = std::make_unique<ByteFile>();
  file->Bind(name);
  if (!file->OpenForReading()) return nullptr;
  files_.push_back(std::move(file));
  return files_.back().get();
}

UndoInTheFiles HowUndoStands(const JournalChange& undo, const GameFileOpener& open) {
  UndoInTheFiles stands;
  for (const FileDigest& recorded : undo.files) {
    ByteFile* file = open(recorded.name);
    if (file == nullptr) return {};
    if (SameDigest(DigestWith(*file), recorded)) continue;
    const std::optional<FieldsInFile> fields = HowFieldsStand(undo, *file, recorded);
    // Bytes changed outside its fields too: this is no undo cut short, but a file changed
    // since, which the next change's own checks meet.
    if (!fields || !fields->any_old || !fields->all_new_as_recorded) return {};
    stands.not_reached = true;
    stands.changed_outside.insert(stands.changed_outside.end(), fields->neither.begin(),
                                  fields->neither.end());
  }
  return stands;
}

bool LastChangeCutShort(const JournalChange& last, const GameFileOpener& open) {
  if (last.undo_of) return HowUndoStands(last, open).not_reached;
  for (const FileDigest& recorded : last.files) {
    ByteFile* file = open(recorded.name);
    if (file == nullptr) return false;
    if (!SameDigest(DigestWith(*file), recorded) && CutShortBy(last, *file, recorded)) return true;
  }
  return false;
}

}  // namespace tarnwick
