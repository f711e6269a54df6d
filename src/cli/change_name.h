// What a change did to whole ships and starbases, told by the journal's own lines: an owner
// that goes from 0 makes a ship or base, one that goes to 0 removes it.
#pragma once

#include <string>

#include "journal/journal_change.h"

namespace tarnwick {

// "new ship 37", "deleted ships 12, 40", "new starbase 5", joined by "; "; empty for a change
// that makes and removes none.
std::string MadeAndRemoved(const JournalChange& change);

}  // namespace tarnwick
