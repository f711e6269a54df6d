// The one way a change reaches the game files: journaled first, then written field by field.
#pragma once

#include <cstdint>
#include <optional>

#include "journal/field_writes.h"
#include "journal/journal_file.h"

namespace tarnwick {

// With the journal locked (or null when it is off): first refuses a file that is no longer
// the one at its name (RequireStillAtTheirNames), then appends the change's lines, commit
// last, with each written file's size and CRC-32 as the change leaves it, and flushes them;
// then writes each field with one positioned write and flushes the files. A write or flush
// that fails, or a file found replaced after the journal's flush, takes the change back, the
// journal's lines too (WriteFields). Gives the change's number, 0 when unjournaled.
// A journal whose last change is kLastChangeNumber refuses it with RunTimeError EOVERFLOW
// before anything is written.
std::uint32_t WriteChange(JournalLock* journal, ChangeFields fields,
                          std::optional<std::uint32_t> undo_of);

}  // namespace tarnwick
