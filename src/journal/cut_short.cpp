#include "journal/cut_short.h"

#include <vector>

#include "files/file_names.h"
#include "journal/field_reader.h"
#include "journal/file_digest.h"

namespace tarnwick {

bool CutShortBy(const JournalChange& change, ByteFile& file, const FileDigest& recorded) {
  FieldReader now;
  std::vector<FilePatch> all_new;
  const std::uint64_t size = file.Size();
  for (const JournalField& field : change.fields) {
    if (!SameIgnoringCase(field.file, file.FoundName())) continue;
    if (field.position + std::uint64_t{field.new_bytes.size()} > size ||
        field.old_bytes.size() != field.new_bytes.size()) {
      return false;
    }
    const std::vector<std::uint8_t> bytes = now.Read(file, field.position, field.new_bytes.size());
    if (bytes != field.old_bytes && bytes != field.new_bytes) return false;
    all_new.push_back({field.position, field.new_bytes});
  }
  return SameDigest(DigestWith(file, std::move(all_new)), recorded);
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
  FieldReader now;
  for (const FileDigest& recorded : undo.files) {
    ByteFile* file = open(recorded.name);
    if (file == nullptr) return {};
    if (SameDigest(DigestWith(*file), recorded)) continue;
    const std::uint64_t size = file->Size();
    bool unwritten = false;
    std::vector<const JournalField*> changed;
    std::vector<FilePatch> all_new;
    for (const JournalField& field : undo.fields) {
      if (!SameIgnoringCase(field.file, file->FoundName())) continue;
      if (field.position + std::uint64_t{field.new_bytes.size()} > size ||
          field.old_bytes.size() != field.new_bytes.size()) {
        return {};
      }
      const std::vector<std::uint8_t> bytes =
          now.Read(*file, field.position, field.new_bytes.size());
      if (bytes == field.old_bytes) {
        unwritten = true;
      } else if (bytes != field.new_bytes) {
        changed.push_back(&field);
      }
      all_new.push_back({field.position, field.new_bytes});
    }
    // Bytes changed outside its fields too: this is no undo cut short, but a file changed
    // since, which the next change's own checks meet.
    if (!unwritten || !SameDigest(DigestWith(*file, std::move(all_new)), recorded)) return {};
    stands.not_reached = true;
    stands.changed_outside.insert(stands.changed_outside.end(), changed.begin(), changed.end());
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
