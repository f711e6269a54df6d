// What goes with a removed ship or base: every field of the game that names it by its number
// (the description's references), the order it served and the cargo sent to it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "change/change_plan.h"
#include "game/game.h"
#include "records/record_layout.h"

namespace tarnwick {

// A kind whose references name the removed kind, with its file open for the change.
struct ReferringFile {
  const RecordLayout* layout;
  ByteFile* file;
};

// The files whose records may name a record of the kind, opened for the change before the
// journal's lock is taken; a missing one names nothing and is left out.
std::vector<ReferringFile> ReferringFiles(Game& game, const RecordLayout& removed_kind);

// The edits that leave nothing naming the removed records (ascending numbers of removed_kind),
// each told on standard error: the reference 0, the order it served 0, the cargo in transit
// back in the hold it came from. A hold that cannot take its cargo back refuses the change.
// Records the same change removes as well (also_removed, where set: a race's starbases with
// its ships) are left to their removal.
using AlsoRemoved = std::function<bool(const RecordLayout& layout, std::int32_t record)>;
std::vector<Edit> ClearedReferences(std::span<const ReferringFile> files,
                                    const RecordLayout& removed_kind,
                                    const std::vector<std::int32_t>& removed,
                                    const AlsoRemoved& also_removed = {});

}  // namespace tarnwick
