// What a mode that changes the game (set, apply, new, delete, undo) prints once its change is
// made, or rehearsed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "journal/journal_change.h"

namespace tarnwick {

// Prints the change's number (0 for none journaled) and gives the exit status. Where
// standard output fails, the change stands all the same: a script must not make it again,
// so that is said on standard error, with a status of its own.
int PrintChangeNumber(std::uint32_t number);
// The same with the number of a record the change made printed in its place.
int PrintMadeRecord(std::uint32_t number, std::int32_t record);

// A rehearsal's finding (a dry run): each journal line the change would write, as kind, record,
// code, old and new value (raw bytes: the file, "byte" and the position, the code, the bytes in
// hex), then the count of fields and of raw bytes that differ, or "nothing would change" and
// why_nothing.
int PrintRehearsal(const std::vector<JournalField>& lines, const std::string& why_nothing);

}  // namespace tarnwick
