// Changes cut short: journaled, then stopped (a kill, a crash, a failed write that could not
// be taken back) before every field was written.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/byte_file.h"
#include "journal/journal_change.h"

namespace tarnwick {

// Whether the file is as the change leaves it when cut short: each of the change's fields in
// the file holds its old or its new bytes, and with all of them new the file would be as
// recorded.
bool CutShortBy(const JournalChange& change, ByteFile& file, const FileDigest& recorded);

// Opens the game file a journal names, whatever the case of the name; null when it cannot be
// opened.
using GameFileOpener = std::function<ByteFile*(const std::string& name)>;

// Game files opened for reading alone, as a GameFileOpener asks for them; each stays open as
// long as this does.
class GameFilesForReading {
 public:
  ByteFile* Open(const std::string& name);
  GameFileOpener Opener() {
    return [this](const std::string& name) { return Open(name); };
  }

 private:
  std::vector<std::unique_ptr<ByteFile>> files_;
};

// How an undo that the journal ends with stands in its files.
struct UndoInTheFiles {
  // Some field still holds the undo's old bytes: the undo was cut short, whatever else changed
  // in its files since.
  bool not_reached = false;
  // Of such an undo, the fields that hold neither its old nor its new bytes (or lie past the
  // end of the file): changed outside this program since it was cut short.
  std::vector<const JournalField*> changed_outside;
  // Of such an undo, the files (as found) changed outside its fields since: with every field
  // holding its new bytes, they would not be as its commit recorded them.
  std::vector<std::string> files_changed_elsewhere;
};

// A file that cannot be opened gives an undo that has reached its files.
UndoInTheFiles HowUndoStands(const JournalChange& undo, const GameFileOpener& open);

// Whether the change the journal ends with has not reached its files: an undo cut short, or a
// change cut short by a crash (some file neither as its commit recorded nor changed outside).
bool LastChangeCutShort(const JournalChange& last, const GameFileOpener& open);

}  // namespace tarnwick
