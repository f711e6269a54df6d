// Every record description, for the code that serves them all: the command line and the
// journal's checks.
#pragma once

#include <array>
#include <string_view>

#include "records/record_layout.h"

namespace tarnwick {

// planet, ship, starbase and racelist, in that order.
extern const std::array<const RecordLayout*, 4> kRecordKinds;

// The description the command line calls by this word, or null.
const RecordLayout* FindRecordKind(std::string_view word);

// The description of the file of this name, matched ignoring case, or null.
const RecordLayout* FindRecordFile(std::string_view file_name);

}  // namespace tarnwick
