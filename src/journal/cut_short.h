// Changes cut short: journaled, then stopped (a kill, a crash, a failed write that could not
// be taken back) before every field was written.
#pragma once

#include <string>
#include <vector>

#include "files/byte_file.h"
#include "files/open_files.h"
#include "journal/journal_change.h"

namespace tarnwick {

// Whether the file is as the change leaves it when cut short: each of the change's fields in
// the file holds its old or its new bytes, and with all of them new the file would be as
// recorded.
bool CutShortBy(const JournalChange& change, ByteFile& file, const FileDigest& recorded);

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
UndoInTheFiles HowUndoStands(const JournalChange& undo, OpenFiles& open);

// Whether the change the journal ends with has not reached its files: an undo cut short, or a
// change cut short by a crash (some file neither as its commit recorded nor changed outside).
bool LastChangeCutShort(const JournalChange& last, OpenFiles& files);

}  // namespace tarnwick
