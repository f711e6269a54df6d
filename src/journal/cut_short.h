// Changes cut short: journaled, then stopped (a kill, a crash, a failed write that could not
// be taken back) before every field was written.
#pragma once

#include <functional>
#include <string>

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

// Whether the change, an undo that the journal ends with, has not reached its files: each file
// its commit names is as recorded there or cut short by it, and at least one is cut short. A
// file that cannot be opened gives false.
bool HasNotReachedItsFiles(const JournalChange& undo, const GameFileOpener& open);

}  // namespace tarnwick
