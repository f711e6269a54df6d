// One field of a record as the editors describe it, for ChangeField.
#pragma once

#include <cstdint>
#include <string_view>

#include "entry/entry_types.h"

namespace tarnwick {

struct FieldSpec {
  std::string_view code;   // selects the range class; shown before the label
  std::int16_t offset;     // first byte from the start of the record; may be negative
  std::int16_t width;      // bytes written, 1 to 4
  std::int16_t digits;     // keys read; for a text field also the characters written
  EntryKind kind;          // 1, 2 and 5 are numbers; 7 and 8 are texts
  std::string_view label;  // shown after "EDITING " and in the progress line
};

}  // namespace tarnwick
