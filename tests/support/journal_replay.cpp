#include "journal_replay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "journal_contents.h"

namespace tarnwick::testing {

GameFiles Replayed(GameFiles files, const std::string& journal_before,
                   const std::string& journal_after) {
  // Changes are told apart by count alone, so the earlier journal must be the beginning of the
  // later one: with 3 before and 5 after, indices 3 and 4 are played.
  const std::size_t kept = ParseJournal(journal_before, "tarnwick.log").changes.size();
  const JournalContents after = ParseJournal(journal_after, "tarnwick.log");
  for (std::size_t i = kept; i < after.changes.size(); ++i) {
    for (const JournalField& field : after.changes[i].fields) {
      const auto file = files.find(field.file);
      // A field may end exactly at the file's last byte.
      if (file == files.end() || field.position + field.new_bytes.size() > file->second.size()) {
        ADD_FAILURE() << "change " << after.changes[i].number << " names " << field.file << " byte "
                      << field.position << ", which is not there";
        continue;
      }
      std::copy(field.new_bytes.begin(), field.new_bytes.end(),
                file->second.begin() + field.position);
    }
  }
  return files;
}

GameFiles GameFilesIn(const GameDir& dir) {
  GameFiles files = FilesIn(dir.Path());
  files.erase("tarnwick.log");
  return files;
}

void Restore(const GameDir& dir, const GameFiles& files, const std::string& journal) {
  for (const auto& [name, bytes] : files) dir.Write(name, bytes);
  dir.Write("tarnwick.log", Bytes(journal.begin(), journal.end()));
}

}  // namespace tarnwick::testing
