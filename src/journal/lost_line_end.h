// A journal whose last line, a commit line, lost its line feed: editors drop the final one on
// saving.
#pragma once

#include <optional>

#include "journal/journal_change.h"
#include "journal/journal_reader.h"

namespace tarnwick {

// The change of the commit line, the journal's last line without its line feed, when it is
// whole: every line of it checks and each file it names holds the size and CRC-32 it records.
// A commit line cut short by a crash can check too (one cut before an "undo-of" or a second
// file's columns), but its change never reached the game files, which are written only after
// the whole line is flushed: such a file is as before the change, not as the line records.
// Nullopt for a change that is not whole.
std::optional<JournalChange> WholeButForItsLineEnd(const JournalReader& journal,
                                                   const CommitLine& commit);

}  // namespace tarnwick
