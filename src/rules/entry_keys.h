// What the typed keys make of an entry, the same at the prompt and on the command line.
#pragma once

#include <string>
#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

// A lower-case letter in upper case; any other key as it is.
char UpperCaseKey(char key);

// Adds one key, already upper-cased, to the entry: blanks and other printable keys as typed,
// at most 10 characters kept; at a race prompt the key A makes the whole entry "10" and B "11".
void AddEntryKey(std::string& entry, char key, EntryKind kind);

// The entry that these keys make, each upper-cased and added in turn.
std::string NormalisedEntry(std::string_view keys, EntryKind kind);

}  // namespace tarnwick
