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

bool HasNotReachedItsFiles(const JournalChange& undo, const GameFileOpener& open) {
  bool cut_short = false;
  for (const FileDigest& recorded : undo.files) {
    ByteFile* file = open(recorded.name);
    if (file == nullptr) return false;
    if (SameDigest(DigestWith(*file), recorded)) continue;
    if (!CutShortBy(undo, *file, recorded)) return false;  // changed outside since
    cut_short = true;
  }
  return cut_short;
}

}  // namespace tarnwick
