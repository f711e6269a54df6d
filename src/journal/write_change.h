// The one way a change reaches the game files: journaled first, then written a run of fields at a
// time.
#pragma once

#include <cstdint>
#include <optional>

#include "journal/field_writes.h"
#include "journal/journal_file.h"

namespace tarnwick {

// What WriteChange checks before anything is journaled or written, for a run that stops there
// (a dry run): each file is still the one at its name (RequireStillAtTheirNames, 116), and the
// journal has a number left for the change (EOVERFLOW).
void RequireWritable(const JournalLock* journal, const ChangeFields& fields);

// With the journal locked (or null when it is off): first checks as RequireWritable does,
// then appends the change's lines, commit last, with each written file's size and CRC-32 as
// the change leaves it, and flushes them; then writes each run of adjacent fields with one
// positioned write and flushes the files. A write or flush that fails, or a file found replaced
// after the journal's flush, takes the change back, the journal's lines too (WriteFields). Gives
// the change's number, 0 when unjournaled.
std::uint32_t WriteChange(JournalLock* journal, ChangeFields fields,
                          std::optional<std::uint32_t> undo_of);

}  // namespace tarnwick
