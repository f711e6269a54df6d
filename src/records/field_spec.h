// One field of a record as its description gives it, for ChangeField.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

struct FieldSpec {
  std::string_view code;   // selects the range class; shown before the label
  std::int16_t offset;     // first byte from the start of the record
  std::int16_t width;      // bytes written, 1 to 4; a text's length
  std::int16_t digits;     // keys read; for a text field also the characters written
  EntryKind kind;          // kDigits, kFromZero and kRace are numbers; the text kinds texts
  std::string_view label;  // shown after "EDITING " and in the progress line
  // The numbers a kInRange field takes.
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
};

}  // namespace tarnwick
