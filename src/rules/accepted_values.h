// What a field takes, in the words of the command line rather than the screen's legend.
#pragma once

#include <cstdint>
#include <string>

#include "records/field_spec.h"

namespace tarnwick {

// The numbers a number field takes: what its prompt accepts, within the keys it reads and
// what the field's width holds; a field changed by key, its own range; none (lowest above
// highest) for a field never written.
struct NumberRange {
  std::int32_t lowest;
  std::int32_t highest;
};
NumberRange AcceptedNumbers(const FieldSpec& field);

// "0 to 999", "-3000 to 3000", "0 or 1", "1 to 11, A or B", "up to 3 printable ASCII
// characters".
std::string AcceptedValuesText(const FieldSpec& field);

}  // namespace tarnwick
