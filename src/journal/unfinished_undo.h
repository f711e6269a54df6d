// No change may follow an undo cut short: the next undo finds it only as the journal's last
// change.
#pragma once

#include "journal/journal_file.h"

namespace tarnwick {

// Throws the run-time error (022) that names the journal's last change when it is an undo
// that has not reached the game files: tarnwick undo finishes it first.
void RefuseBehindAnUnfinishedUndo(const JournalLock& journal);

}  // namespace tarnwick
