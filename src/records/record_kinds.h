// Every record description, for the code that serves them all: the command line and the
// journal's checks.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// planet, ship, starbase, racelist, race, player and planetname, in that order: a new kind of
// record is a row here.
extern const std::span<const RecordLayout* const> kRecordKinds;

// The description the command line calls by this word, or null.
const RecordLayout* FindRecordKind(std::string_view word);

// The kinds whose records may hold nothing, which delete empties: ship, starbase, minefield,
// storm and ufo.
std::vector<std::string_view> DeletableKinds();

// The description of the file of this name, matched ignoring case, or null: a kind's, or the
// file that continues one (extmines.hst).
const RecordLayout* FindRecordFile(std::string_view file_name);

}  // namespace tarnwick
