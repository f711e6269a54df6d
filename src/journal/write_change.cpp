#include "journal/write_change.h"

#include <cerrno>
#include <ctime>
#include <string>

#include "files/run_time_error.h"
#include "journal/commit_stamp.h"
#include "journal/file_digest.h"
#include "journal/game_turn.h"

namespace tarnwick {
namespace {

// The file can only have shrunk since the fields were read if something else ignored the
// lock; the digest is then of what the positioned writes will make of it.
FileDigest DigestAfter(ByteFile& file, const ChangeFields& fields) {
  std::vector<FilePatch> patches;
  for (std::size_t i = 0; i < fields.lines.size(); ++i) {
    if (fields.files[i] == &file) {
      patches.push_back({fields.lines[i].position, fields.lines[i].new_bytes});
    }
  }
  return DigestWith(file, std::move(patches));
}

}  // namespace

void RequireWritable(const JournalLock* journal, const ChangeFields& fields) {
  RequireStillAtTheirNames(fields);
  if (journal != nullptr && journal->Tail().NextNumber() > kLastChangeNumber) {
    throw RunTimeError(EOVERFLOW, "write " + journal->Reader().Name() + " (change " +
                                      std::to_string(kLastChangeNumber) +
                                      " is the last number a change can have)");
  }
}

std::uint32_t WriteChange(JournalLock* journal, ChangeFields fields,
                          std::optional<std::uint32_t> undo_of) {
  RequireWritable(journal, fields);
  std::uint32_t number = 0;
  if (journal != nullptr) {
    const std::uint64_t next = journal->Tail().NextNumber();
    JournalChange change;
    change.number = number = static_cast<std::uint32_t>(next);
    change.time = LocalTimeText(std::time(nullptr));
    change.login = LoginName();
    for (ByteFile* file : FilesOf(fields)) change.files.push_back(DigestAfter(*file, fields));
    change.turn = GameTurn();
    change.undo_of = undo_of;
    journal->Append(FormatChange(change, fields.lines));
  }
  const std::string left_behind =
      journal == nullptr ? "; some fields may still hold the new bytes"
                         : "; the change could not be taken back, so change " +
                               std::to_string(number) + " stays in " + journal->Reader().Name() +
                               " as a crash would leave it, for tarnwick undo to take back";
  WriteFields(
      fields, [journal] { return journal == nullptr || journal->TakeBackAppend(); }, left_behind);
  return number;
}

}  // namespace tarnwick
