// The game files as a journal says they are: its changes played over the files as they were.
#pragma once

#include <map>
#include <string>

#include "game_dir.h"

namespace tarnwick::testing {

using GameFiles = std::map<std::string, Bytes>;  // by name on disk

// The files after the changes that journal_after holds beyond journal_before (the journal
// as it was when the files were), each field's new bytes written over them in turn. A
// change that names a file not among them, or bytes past its end, fails the test.
GameFiles Replayed(GameFiles files, const std::string& journal_before,
                   const std::string& journal_after);

// Every file of the directory but the journal, as FilesIn gives them.
GameFiles GameFilesIn(const GameDir& dir);

// The files and the journal written back as they were, for the next run from the same start.
void Restore(const GameDir& dir, const GameFiles& files, const std::string& journal);

}  // namespace tarnwick::testing
