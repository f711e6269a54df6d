// The edits that keep another file's copy of a record's fields in step with a change to them
// (a ship's place and owner in shipxy.hst), planned with it as one change.
#pragma once

#include <functional>
#include <vector>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

// The edits that write each mirrored field a planned record's change alters into its copy:
// the same bytes into the entry of the same number, where the game has the copy's file (found
// by file) and the file holds that entry whole. The copy's other bytes are left as they are.
std::vector<Edit> MirroredEdits(std::span<const PlannedRecord> records, const MirrorFile& file);

}  // namespace tarnwick
