// The kinds of record the command line names, and where a journal's field lines may point.
#pragma once

#include <optional>
#include <string_view>

#include "editors/record_editor.h"
#include "journal/undo.h"

namespace tarnwick {

inline constexpr std::string_view kRaceListFile = "truehull.dat";

// planet, ship or starbase: the same file, record and codes as its screen; null otherwise.
const RecordEditor* FindRecordKind(std::string_view word);

// The field a journal line names, as the screens' field tables place it: a code of the record
// (1 to 500) of a host file, or a slot (1 to 20) of a race's list (1 to 11) in truehull.dat.
std::optional<FieldPlace> GameFieldPlace(std::string_view file, std::int32_t record,
                                         std::string_view code);

}  // namespace tarnwick
