// Where a journal's field lines may point, as the record descriptions place the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "journal/undo.h"

namespace tarnwick {

// The field a journal line names: a key or a code of record 1 to the record count of a game
// file, as ChooseCommandField takes it (a race list's slot by its number).
std::optional<FieldPlace> GameFieldPlace(std::string_view file, std::int32_t record,
                                         std::string_view code);

}  // namespace tarnwick
