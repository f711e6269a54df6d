// A value given on the command line, taken as the field's prompt would take it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/field_spec.h"

namespace tarnwick {

// The entry text that value stands for, or nullopt when the prompt would refuse it. Numbers
// are decimal digits (leading zeros allowed; no sign, no hex) within the range the prompt's
// legend shows, and what the field's width holds; a race also takes A and B. A text has at
// most the field's length in printable characters, letters upper-cased; "-1" and an empty
// text are refused.
std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value);

}  // namespace tarnwick
