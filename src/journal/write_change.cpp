#include "journal/write_change.h"

#include <algorithm>
#include <ctime>

#include "journal/commit_stamp.h"
#include "journal/file_digest.h"

namespace tarnwick {
namespace {

std::vector<ByteFile*> FilesWritten(const std::vector<PendingField>& fields) {
  std::vector<ByteFile*> files;
  for (const PendingField& field : fields) {
    if (std::find(files.begin(), files.end(), field.file) == files.end()) {
      files.push_back(field.file);
    }
  }
  return files;
}

FileDigest DigestAfter(ByteFile& file, const std::vector<PendingField>& fields) {
  std::vector<std::uint8_t> bytes = file.ReadAt(0, file.Size());
  for (const PendingField& field : fields) {
    if (field.file != &file) continue;
    // The file can only have shrunk since if something else ignored the lock; the digest is
    // then of what the positioned write will make of it.
    const std::size_t end = field.line.position + field.line.new_bytes.size();
    if (bytes.size() < end) bytes.resize(end, 0);
    std::copy(field.line.new_bytes.begin(), field.line.new_bytes.end(),
              bytes.begin() + field.line.position);
  }
  return DigestOf(file.FoundName(), bytes);
}

std::uint32_t NextNumber(const JournalContents& contents) {
  return contents.changes.empty() ? 1 : contents.changes.back().number + 1;
}

}  // namespace

std::uint32_t WriteChange(JournalLock* journal, std::vector<PendingField> fields,
                          std::optional<std::uint32_t> undo_of) {
  const std::vector<ByteFile*> files = FilesWritten(fields);
  std::uint32_t number = 0;
  if (journal != nullptr) {
    JournalChange change;
    change.number = number = NextNumber(journal->Contents());
    change.time = LocalTimeText(std::time(nullptr));
    change.login = LoginName();
    for (ByteFile* file : files) change.files.push_back(DigestAfter(*file, fields));
    change.undo_of = undo_of;
    // The lines go into the change for their text and come back for the writes.
    change.fields.reserve(fields.size());
    for (PendingField& field : fields) change.fields.push_back(std::move(field.line));
    journal->Append(FormatChange(change));
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].line = std::move(change.fields[i]);
  }
  for (const PendingField& field : fields) {
    field.file->WriteAt(field.line.position, field.line.new_bytes);
  }
  for (ByteFile* file : files) file->Sync();
  return number;
}

}  // namespace tarnwick
