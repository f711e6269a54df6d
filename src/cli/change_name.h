// What a change did to whole ships, starbases and minefields, told by the journal's own lines:
// an owner (RA, a minefield's owner) that goes from 0 makes the record, one that goes to 0
// removes it.
#pragma once

#include <string>

#include "journal/journal_change.h"

namespace tarnwick {

// "new ship 37", "deleted ships 12, 40", "new minefield 3", joined by "; "; empty for a change
// that makes and removes none.
std::string MadeAndRemoved(const JournalChange& change);

}  // namespace tarnwick
