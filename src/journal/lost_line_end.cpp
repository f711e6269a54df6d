#include "journal/lost_line_end.h"

#include "files/open_files.h"
#include "files/run_time_error.h"
#include "journal/file_digest.h"

namespace tarnwick {

std::optional<JournalChange> WholeButForItsLineEnd(const JournalReader& journal,
                                                   const CommitLine& commit) {
  std::optional<JournalChange> change;
  try {
    change = ReadChange(journal, commit);
  } catch (const RunTimeError&) {
    return std::nullopt;  // a line that does not check: torn, as any other
  }
  OpenFiles files(OpenFiles::Access::kReadOnly);
  for (const FileDigest& recorded : change->files) {
    ByteFile* file = files.Find(recorded.name);
    if (file == nullptr || !SameDigest(DigestWith(*file), recorded)) return std::nullopt;
  }
  return change;
}

}  // namespace tarnwick
