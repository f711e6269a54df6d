#include "journal/cut_short.h"

#include <vector>

#include "files/file_names.h"
#include "journal/field_reader.h"
#include "journal/file_digest.h"

namespace tarnwick {

namespace {

// How a change's fields stand in one file of it.
struct FieldsInFile {
  bool any_old = false;  // some field still holds its old bytes
  // Fields holding neither old nor new bytes, or lying past the end of the file.
  std::vector<const JournalField*> neither;
  std::vector<FilePatch> all_new;  // each field's new bytes, of the fields within the file
};

FieldsInFile HowFieldsStand(const JournalChange& change, ByteFile& file) {
  FieldsInFile stands;
  FieldReader now;
  const std::uint64_t size = file.Size();
  for (const JournalField& field : change.fields) {
    if (!SameIgnoringCase(field.file, file.GameName())) continue;
    if (field.position + std::uint64_t{field.new_bytes.size()} > size) {
      stands.neither.push_back(&field);
      continue;
    }
    const std::vector<std::uint8_t> bytes = now.Read(file, field.position, field.new_bytes.size());
    if (bytes == field.old_bytes) {
      stands.any_old = true;
    } else if (bytes != field.new_bytes) {
      stands.neither.push_back(&field);
    }
    stands.all_new.push_back({field.position, field.new_bytes});
  }
  return stands;
}

// Whether, with every field holding its new bytes, the file would be as the commit recorded
// it: nothing outside the fields has changed.
bool AllNewAsRecorded(ByteFile& file, FieldsInFile& stands, const FileDigest& recorded) {
  return SameDigest(DigestWith(file, std::move(stands.all_new)), recorded);
}

}  // namespace

bool CutShortBy(const JournalChange& change, ByteFile& file, const FileDigest& recorded) {
  FieldsInFile stands = HowFieldsStand(change, file);
  return stands.neither.empty() && AllNewAsRecorded(file, stands, recorded);
}

UndoInTheFiles HowUndoStands(const JournalChange& undo, OpenFiles& open) {
  struct FileStands {
    ByteFile* file;
    const FileDigest* recorded;
    FieldsInFile fields;
  };
  // The fields alone tell whether it is finished; only an unfinished one has its files read
  // whole, to tell what else changed in them meanwhile.
  std::vector<FileStands> files;
  bool any_old = false;
  for (const FileDigest& recorded : undo.files) {
    ByteFile* file = open.Find(recorded.name);
    if (file == nullptr) return {};
    files.push_back({file, &recorded, HowFieldsStand(undo, *file)});
    any_old = any_old || files.back().fields.any_old;
  }
  if (!any_old) return {};
  UndoInTheFiles stands;
  stands.not_reached = true;
  for (FileStands& each : files) {
    stands.changed_outside.insert(stands.changed_outside.end(), each.fields.neither.begin(),
                                  each.fields.neither.end());
    if (!AllNewAsRecorded(*each.file, each.fields, *each.recorded)) {
      stands.files_changed_elsewhere.push_back(each.file->GameName());
    }
  }
  return stands;
}

bool LastChangeCutShort(const JournalChange& last, OpenFiles& files) {
  if (last.undo_of) return HowUndoStands(last, files).not_reached;
  for (const FileDigest& recorded : last.files) {
    ByteFile* file = files.Find(recorded.name);
    if (file == nullptr) return false;
    if (!SameDigest(DigestWith(*file), recorded) && CutShortBy(last, *file, recorded)) return true;
  }
  return false;
}

}  // namespace tarnwick
